# make        builds build/billetterie, build/billetterie-donnees and the tests
# make run    builds the two programs, creates the data directory if
#             missing, starts the program
# make test   installs the Debian packages of the tests when missing (as
#             root, with apt-get; else names them and stops), builds and
#             runs every test
# make install PREFIX=DIR  installs the programs, their manual pages, the
#             README and doc/ under DIR (default /usr/local)
# make bench  builds and runs the save/load benchmark (not part of make)
# make test-sanitize  builds everything with AddressSanitizer and UBSan
#                     in build-asan/ and runs every test there
# make fuzz   builds the fuzz targets with clang in build-fuzz/ and runs
#             each for FUZZ_SECONDS from the seeds in fuzz/corpus/
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DATA_DIR = Informatique/Kelvora
# GoogleTest; libedit and strace for the tests of line editing and of the
# killed program, which are skipped without them; cairo, pango and the
# DejaVu fonts for the invoice documents, poppler-utils to read them back
# (the document tests are not built without cairo and pango, and skipped
# without poppler-utils).
TEST_PACKAGES ?= cmake g++ libgtest-dev libedit-dev strace libcairo2-dev libpango1.0-dev \
  fonts-dejavu-core poppler-utils
# Installed as well when make test can (as root, with apt-get), else named
# in one line and gone without: SQLite for the database copy and its
# tests, sqlite3 for the queries that doc/reports.md shows.
TEST_PACKAGES_OPTIONAL ?= libsqlite3-dev sqlite3

.PHONY: all build run test install bench test-sanitize fuzz clean

# Configures $(1) every time (a tenth of a second when nothing changed),
# so that a library installed since the last build is found; what cmake
# says goes to $(1)/configure.log, shown only when it fails.
define configure
	@command -v cmake >/dev/null || { echo "make: the build needs cmake and a C++ compiler: install them (Debian: apt-get install cmake g++)"; exit 1; }
	@mkdir -p $(1) && cmake -S . -B $(1) $(2) $(CMAKE_FLAGS) >$(1)/configure.log 2>&1 || \
	  { cat $(1)/configure.log; echo "make: cmake could not configure $(1) (its output above, in $(1)/configure.log)"; exit 1; }
endef

# The one line on line editing when the last configure found no libedit.
edition = if grep -q "libedit not found" $(BUILD)/configure.log; then \
  echo "make: line editing off: install libedit-dev (Debian: apt-get install libedit-dev) and run $(1) again"; fi

# The tests are configured only where GoogleTest was found.
define exige_tests
	@test -f $(1)/CTestTestfile.cmake || { echo "make: the tests need GoogleTest: install it (Debian: apt-get install libgtest-dev) and run make again"; exit 1; }
endef

# The build's own lines (progress, targets, directories) are left out;
# what the compiler says stays, and a failed build fails.
BRUIT = ^\[ *[0-9]+%\] |^\[[0-9]+/[0-9]+\] |^(Scanning|Consolidate compiler generated) dependencies of target |^g?make(\[[0-9]+\])?: (Entering|Leaving) directory |^ninja: (no work to do|Entering directory)

all: build

build:
	$(call configure,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS)
	@$(call edition,make)

# The two programs alone, quietly; the line on line editing before the
# program and again after it, since the program clears the screen first.
run:
	$(call configure,$(BUILD))
	@{ cmake --build $(BUILD) -j $(JOBS) --target billetterie billetterie-donnees 2>&1; \
	  echo $$? >$(BUILD)/build-status; } | { grep -Ev '$(BRUIT)' || true; }; \
	  exit "$$(cat $(BUILD)/build-status)"
	@mkdir -p $(DATA_DIR)
	@$(call edition,make run)
	@$(abspath $(BUILD))/billetterie; statut=$$?; $(call edition,make run); exit $$statut

test:
	@tools/packages.sh "make test" $(TEST_PACKAGES)
	@tools/packages.sh --facultatifs "make test" $(TEST_PACKAGES_OPTIONAL)
	$(call configure,$(BUILD))
	$(call exige_tests,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 120

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench:
	$(call configure,$(BUILD))
	cmake --build $(BUILD) -j $(JOBS) --target billetterie_bench
	$(abspath $(BUILD))/billetterie_bench

test-sanitize:
	@tools/packages.sh "make test-sanitize" $(TEST_PACKAGES)
	$(call configure,build-asan,-DBILLETTERIE_SANITIZE=ON)
	$(call exige_tests,build-asan)
	cmake --build build-asan -j $(JOBS)
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) --timeout 300

FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DBILLETTERIE_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS)
	bash fuzz/run $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
