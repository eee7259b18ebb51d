# Thin wrapper over CMake. `make run` builds and starts the game, `make test`
# builds and runs every test; both install the Debian packages when missing.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=

.PHONY: run test build configure deps clean

run: build
	./$(BUILD)/moravels $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

deps:
	./scripts/deps.sh

clean:
	rm -rf $(BUILD)
