# Thin wrapper over CMake. `make run` builds and starts the game, `make test`
# builds and runs every test; both install the Debian packages when missing.
# `make install` installs into PREFIX (DESTDIR is honoured); `make package` builds the .deb.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=
PREFIX ?= /usr/local

FUZZ_SECONDS ?= 60

.PHONY: run test build configure deps clean install package fuzz

run: build
	./$(BUILD)/moravels $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)

install: build
	cmake --install $(BUILD) --strip

# A Debian package installs under /usr.
package:
	$(MAKE) build PREFIX=/usr
	cd $(BUILD) && cpack -G DEB

deps:
	./scripts/deps.sh

# Fuzzes every reader for FUZZ_SECONDS each (clang), seeded from the built game's files.
fuzz: build
	./scripts/fuzz.sh $(FUZZ_SECONDS) $(BUILD)/app

clean:
	rm -rf $(BUILD)
