# make        builds build/billetterie and build/billetterie-donnees
# make run    builds, creates the data directory if missing, starts the program
# make test   builds and runs every test
# make bench  builds and runs the save/load benchmark (not part of make)
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
DATA_DIR = Informatique/Kelvora

.PHONY: all build run test bench clean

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

clean:
	rm -rf $(BUILD)
