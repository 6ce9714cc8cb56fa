# Two commands set up everything on a fresh Debian 12 machine:
#   make run    installs what is missing, builds, and starts KAVRO
#   make test   the same, then runs every test headless: the native suite,
#               then the Windows build of the parts without Qt, under Wine
PRESET ?= dev
BUILD_DIR := build/$(PRESET)

FUZZ_SECONDS ?= 30
empty :=
space := $(empty) $(empty)
SOURCE_FOLDERS := about app bench benchmark resources statistics tests tools ui

.PHONY: run test build configure deps bench clean windows pictures package \
        test-asan fuzz lint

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

# The whole native suite under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer.
test-asan:
	@$(MAKE) --no-print-directory build PRESET=asan
	ctest --preset asan

# A short run of the GetKeyValue fuzzer from its seed corpus; what it finds
# new goes into the build tree, not the repository.
fuzz: deps
	@test -f build/fuzz/CMakeCache.txt || cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus
	build/fuzz/tests/fuzz/get_key_value_fuzzer -max_total_time=$(FUZZ_SECONDS) \
		-print_final_stats=1 build/fuzz/corpus tests/fuzz/corpus

# Formatting, clang-tidy and cppcheck on the project's own code.
lint: build
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
	run-clang-tidy -p $(BUILD_DIR) -quiet -j 2 \
		'^$(CURDIR)/($(subst $(space),|,$(SOURCE_FOLDERS)))/.*\.cpp$$'
	cppcheck --enable=warning,performance,portability --library=qt --library=googletest \
		--std=c++20 --language=c++ --inline-suppr --error-exitcode=1 -q -j 2 -I . \
		$(SOURCE_FOLDERS)

package:
	@$(MAKE) --no-print-directory build PRESET=release
	cd build/release && cpack

pictures: configure
	cmake --build --preset $(PRESET) --target pictures

clean:
	rm -rf build
