# Two commands set up everything on a fresh Debian 12 machine:
#   make run    installs what is missing, builds, and starts KAVRO
#   make test   the same, then runs every test headless: the native suite,
#               then the Windows build of the parts without Qt, under Wine
PRESET ?= dev
BUILD_DIR := build/$(PRESET)

.PHONY: run test build configure deps bench clean windows pictures package

run: build
	$(BUILD_DIR)/app/kavro

test: build windows
	ctest --preset $(PRESET)
	ctest --preset windows

windows: deps
	@test -f build/windows/CMakeCache.txt || cmake --preset windows
	cmake --build --preset windows

build: configure
	cmake --build --preset $(PRESET)

configure: deps
	@test -f $(BUILD_DIR)/CMakeCache.txt || cmake --preset $(PRESET)

deps:
	@tools/install_dependencies.sh

bench:
	@$(MAKE) --no-print-directory build PRESET=release
	build/release/bench/clock_cost

package:
	@$(MAKE) --no-print-directory build PRESET=release
	cd build/release && cpack

pictures: configure
	cmake --build --preset $(PRESET) --target pictures

clean:
	rm -rf build
