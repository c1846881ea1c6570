# make        builds build/billetterie and build/billetterie-donnees
# make run    builds, creates the data directory if missing, starts the program
# make test   builds and runs every test (needs GoogleTest)
# make install PREFIX=DIR  installs the programs, their manual pages and the
#             README under DIR (default /usr/local)
# make bench  builds and runs the save/load benchmark (not part of make)
# make test-sanitize  builds everything with AddressSanitizer and UBSan
#                     in build-asan/ and runs every test there
# make fuzz   builds the fuzz targets with clang in build-fuzz/ and runs
#             each for FUZZ_SECONDS from the seeds in fuzz/corpus/
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DATA_DIR = Informatique/Kelvora

.PHONY: all build run test install bench test-sanitize fuzz clean

# The tests are configured only where GoogleTest was found: looks again
# (it may have been installed since), else says in one line what to install.
define exige_tests
	@test -f $(1)/CTestTestfile.cmake || { cmake -S . -B $(1) $(CMAKE_FLAGS) >/dev/null && \
	  test -f $(1)/CTestTestfile.cmake && cmake --build $(1) -j $(JOBS) >/dev/null; } || true
	@test -f $(1)/CTestTestfile.cmake || { echo "make: the tests need GoogleTest: install it (Debian: apt-get install libgtest-dev) and run make again"; exit 1; }
endef

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p $(DATA_DIR)
	./$(BUILD)/billetterie

test: build
	$(call exige_tests,$(BUILD))
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 120

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target billetterie_bench
	./$(BUILD)/billetterie_bench

test-sanitize:
	cmake -S . -B build-asan -DBILLETTERIE_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	$(call exige_tests,build-asan)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) --timeout 300

FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBILLETTERIE_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	bash fuzz/run $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
