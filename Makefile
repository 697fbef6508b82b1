# Tight Spot: the commands a newcomer needs are `make run`, `make test` and
# `make web`. They install what the project needs first (scripts/setup.sh, and
# scripts/web/setup.sh for the web build).

BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-release
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Warnings stop the build in CI; on a player's machine (another compiler) they don't.
WERROR ?= $(if $(CI),ON,OFF)
# CI keeps line tables only (-g1): backtraces and sanitizer reports still name
# the file and line, and the builds cost a third less than with full debug info.
DEBUG_INFO ?= $(if $(CI),-g1,-g)
DESKTOP_FLAGS = -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG"
SANITIZE_FLAGS = -DCMAKE_CXX_FLAGS_DEBUG="$(DEBUG_INFO)" -DCMAKE_C_FLAGS_DEBUG="$(DEBUG_INFO)"

# The web build: the libraries are compiled for wasm once per machine into
# WEB_CACHE; the page lands in $(WEB_BUILD)/page.
WEB_BUILD ?= build-web
WEB_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/tightspot/web
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

.PHONY: setup configure build run test test-sanitize check check-content format bench package install clean
.PHONY: docs-levels docs-components
.PHONY: web web-setup web-libs web-configure serve-web test-web test-web-page

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIGHTSPOT_WERROR=$(WERROR) \
	  $(DESKTOP_FLAGS) $(CMAKE_FLAGS) >/dev/null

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
	  -DTIGHTSPOT_SANITIZE=ON -DTIGHTSPOT_BENCH=OFF $(SANITIZE_FLAGS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure --timeout 1800 -j $(JOBS)

# The rules the code keeps: formatting, the layers of the includes, no game keys in
# the engine layer and no key written out in the game's, tests at the path of what
# they test, no pipe into a reader that may stop early, docs/components.md and the
# level documents up to date with the source and the content; and each check proven
# to catch a fault planted in a scratch copy.
check: setup
	@bash scripts/check_format.sh
	@python3 scripts/check_layers.py
	@python3 scripts/check_platform_keys.py
	@python3 scripts/check_game_keys.py
	@python3 scripts/check_test_paths.py
	@python3 scripts/check_pipes.py
	@python3 scripts/components_doc.py
	@python3 scripts/levels_fingerprint.py
	@python3 scripts/check_checks.py
	@echo "check: format, layers, keys, test paths, pipes and docs hold"

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

check-content: build
	./$(BUILD)/tightspot --check-content

# The table of every level and the maps of the first five of each list
# (docs/levels.md, docs/levels/), made by driving the levels, then stamped with
# the fingerprint of the content they were made from; `make check` says when
# the content has moved on.
docs-levels: build
	./$(BUILD)/tightspot --check-content --report docs/levels.md
	@for list in car bus truck jeep pack2 course truck_course; do \
	  for i in 0 1 2 3 4; do \
	    ./$(BUILD)/tightspot --level-map $$list $$i docs/levels/$${list}_0$$i.png >/dev/null || exit 1; \
	  done; \
	done
	@python3 scripts/levels_fingerprint.py --write

# docs/components.md: who adds each component, as the source says.
docs-components:
	@python3 scripts/components_doc.py --write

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

web-setup: setup
	@bash scripts/web/setup.sh

web-libs: web-setup
	@bash scripts/web/fetch_sources.sh $(WEB_CACHE)
	@JOBS=$(JOBS) bash scripts/web/build_libs.sh $(WEB_CACHE)

web-configure: web-libs
	@NODE_PATH=/usr/share/nodejs cmake -S . -B $(WEB_BUILD) -G Ninja \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/web/toolchain.cmake -DCMAKE_BUILD_TYPE=Release \
	  -DTIGHTSPOT_WEB_PREFIX="$$(bash scripts/web/build_libs.sh --print-prefix $(WEB_CACHE))" -DTIGHTSPOT_BENCH=OFF \
	  -DTIGHTSPOT_WERROR=OFF >/dev/null

# The game as a web page for phones: $(WEB_BUILD)/page (html, js, wasm, data,
# manifest, icons, service worker, and their compressed copies).
web: web-configure
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target tightspot_web
	@bash scripts/web/page_size.sh $(WEB_BUILD)/page

# Serves the page on $(WEB_HOST):$(WEB_PORT); README says how a phone opens it.
serve-web: web
	/usr/bin/python3 scripts/web/serve.py $(WEB_BUILD)/page --host $(WEB_HOST) --port $(WEB_PORT)

# The tests built for wasm and run under node, each program once (those that
# need what node has not are left out: tests/web/left_out.txt), then the page
# in headless Chromium.
test-web: web
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	NODE_PATH=/usr/share/nodejs ctest --test-dir $(WEB_BUILD) --output-on-failure --timeout 900 \
	  -j $(JOBS)
	/usr/bin/python3 tests/web/browser_test.py $(WEB_BUILD)/page
	/usr/bin/python3 tests/web/model_page_test.py $(WEB_BUILD)/page
	/usr/bin/python3 tests/web/editor_page_test.py $(WEB_BUILD)/page

# The page alone in headless Chromium at phone size, with touch.
test-web-page: web
	/usr/bin/python3 tests/web/browser_test.py $(WEB_BUILD)/page
	/usr/bin/python3 tests/web/model_page_test.py $(WEB_BUILD)/page
	/usr/bin/python3 tests/web/editor_page_test.py $(WEB_BUILD)/page

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(WEB_BUILD)
