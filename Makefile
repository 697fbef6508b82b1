# Tight Spot: the two commands a newcomer needs are `make run` and `make test`.
# Both install what the project needs first (scripts/setup.sh).

BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Warnings stop the build in CI; on a player's machine (another compiler) they don't.
WERROR ?= $(if $(CI),ON,OFF)

.PHONY: setup configure build run test test-sanitize check check-content format bench package install clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIGHTSPOT_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Opens the game's window (or says how to run headless when there is no display).
run: build
	./$(BUILD)/tightspot $(ARGS)

# Every test: unit and end-to-end tests, playtest scripts, the window test under Xvfb.
test: build
	ctest --test-dir $(BUILD) --output-on-failure --timeout 900 -j $(JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTIGHTSPOT_WERROR=$(WERROR) \
	  -DTIGHTSPOT_SANITIZE=ON -DTIGHTSPOT_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure --timeout 1800 -j $(JOBS)

# The rules the code keeps: formatting, the layers of the includes, no game keys in
# the engine layer, tests at the path of what they test.
check: setup
	@bash scripts/check_format.sh
	@python3 scripts/check_layers.py
	@python3 scripts/check_platform_keys.py
	@python3 scripts/check_test_paths.py
	@echo "check: format, layers, platform keys and test paths hold"

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

check-content: build
	./$(BUILD)/tightspot --check-content

# Benchmarks, built with full optimisation.
bench: setup
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $(BENCH_BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# A Debian package of the game: $(BUILD)/tightspot_<version>_<arch>.deb.
package: build
	@cmake --build $(BUILD) --target package

# Installs the game under PREFIX (bin/, share/tightspot/, the .desktop entry and icon).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
