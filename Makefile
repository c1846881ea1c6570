# make        builds build/billetterie and build/billetterie-donnees
# make run    builds, creates the data directory if missing, starts the program
# make test   builds and runs every test
# make bench  builds and runs the save/load benchmark (not part of make)
# make test-sanitize  builds everything with AddressSanitizer and UBSan
#                     in build-asan/ and runs every test there
# make fuzz   builds the fuzz targets with clang in build-fuzz/ and runs
#             each for FUZZ_SECONDS from the seeds in fuzz/corpus/
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DATA_DIR = Informatique/Kelvora

.PHONY: all build run test bench test-sanitize fuzz clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p $(DATA_DIR)
	./$(BUILD)/billetterie

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 120

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target billetterie_bench
	./$(BUILD)/billetterie_bench

test-sanitize:
	cmake -S . -B build-asan -DBILLETTERIE_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) --timeout 300

FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBILLETTERIE_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	bash fuzz/run $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
