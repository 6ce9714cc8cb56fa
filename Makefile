# Two commands set up everything on a fresh Debian 12 machine:
#   make run    installs what is missing, builds, and starts KAVRO
#   make test   the same, then runs every test headless
PRESET ?= dev
BUILD_DIR := build/$(PRESET)

.PHONY: run test build configure deps bench clean

run: build
	$(BUILD_DIR)/app/kavro

test: build
	ctest --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

configure: deps
	@test -f $(BUILD_DIR)/CMakeCache.txt || cmake --preset $(PRESET)

deps:
	@tools/install_dependencies.sh

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	build/release/bench/clock_cost

clean:
	rm -rf build
