# Hexpile: the two set-up commands are `make run` and `make test` (see README.md).
BUILD      ?= build
# One clang build with AddressSanitizer + UBSan serves the sanitizer test run and the fuzz targets.
ASAN_BUILD ?= build-san
WEB_BUILD  ?= build-web
WEB_DIST   ?= web/dist
FUZZ_BUILD := $(ASAN_BUILD)
# Seconds each fuzz target runs in `make fuzz` (CI: 60 each, one process per core).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := board_file sim_script prefs catalogue replay_link
JOBS       ?= $(shell nproc)
FUZZ_JOBS  ?= $(JOBS)
CMAKE_GEN  := -G Ninja
ARGS       ?=
PORT       ?= 8000
# make serve HOST=0.0.0.0 lets a phone on the same network play; the default stays loopback.
HOST       ?= 127.0.0.1
# Emscripten's tools run on Debian's node with Debian's node modules.
EMENV      := NODE_PATH=/usr/share/nodejs

# HEXPILE_NO_WEB=1 lets a developer skip the browser build and its test; CI never skips it.
ifeq ($(CI),)
  SKIP_WEB := $(filter 1,$(HEXPILE_NO_WEB))
endif

.PHONY: all deps configure build run test check check-format check-layers check-docs docs-binary readme test-unit test-asan test-web test-kill test-slurm web serve \
        bench format clean fuzz

all: build

deps:
	@bash scripts/install-deps

# Optimised with line tables (-g1): backtraces name files and lines; full debug info costs a
# third more compile time and is for a debugging build of your own (docs/engine.md).
$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"

# The sanitizer build, in clang: every library carries AddressSanitizer, UBSan and libFuzzer's
# coverage feedback, so the same objects serve the test programs (linked without the fuzzer
# driver) and the fuzz targets (linked with it). -O1 with line tables only: quick to build and to
# run, asserts still on, and every report names its file and line.
SAN_FLAGS := -O1 -gline-tables-only
$(ASAN_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DHEXPILE_SANITIZE=ON -DHEXPILE_FUZZ=ON -DHEXPILE_BENCH=OFF \
	  "-DCMAKE_CXX_FLAGS_DEBUG=$(SAN_FLAGS)" "-DCMAKE_C_FLAGS_DEBUG=$(SAN_FLAGS)"

# Warnings are shown but not fatal in the browser build: its clang warns about things g++ does
# not, and the desktop builds already hold the code to -Werror. It is optimised for size (-Os):
# index.wasm is 2.6 MB instead of 3.3 MB at -O3, and a still level costs the page's main thread
# no more (docs/performance.md).
$(WEB_BUILD)/build.ninja:
	$(EMENV) emcmake cmake -S . -B $(WEB_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DHEXPILE_TESTS=OFF -DHEXPILE_WERROR=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Starts the game. Without a display it says so and runs it in a virtual one (xvfb-run), which
# shows nothing but proves the game starts; Ctrl+C ends it. Options: make run ARGS="--level 3".
# Builds the game binary only, not the tests and benchmarks.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target hexpile
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  ./$(BUILD)/hexpile play $(ARGS); \
	else \
	  echo "make run: no display here (DISPLAY and WAYLAND_DISPLAY are unset)."; \
	  echo "make run: starting the game in an invisible virtual display (xvfb-run); Ctrl+C ends it."; \
	  echo "make run: to see it, run 'make run' in a desktop session, or play the browser build: make serve"; \
	  ALSOFT_DRIVERS=$${ALSOFT_DRIVERS:-null} xvfb-run -a ./$(BUILD)/hexpile play $(ARGS); \
	fi

# Every test: formatting and layering first, the unit, scenario and render tests in the normal
# build, then again under ASan + UBSan, then the browser build in headless Chromium.
test: deps check test-unit test-asan test-kill test-slurm test-web fuzz

# Source formatting as .clang-format says (no file would change), the include direction of the
# layers (the build enforces it too; this names every offending line at once) and the docs.
check: check-format check-layers check-docs

check-format:
	@find src tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format --dry-run -Werror
	@echo "check-format: every file is formatted"

check-layers:
	@bash scripts/check-layers
	@python3 scripts/include-pairs --check docs/engine.md

# README's command-line block against each verb's --help, and every source path the docs name
# (scripts/check-docs). `make readme` writes the block again after a verb's options change.
docs-binary: $(BUILD)/build.ninja
	@cmake --build $(BUILD) -j $(JOBS) --target hexpile
check-docs: docs-binary
	@bash scripts/check-docs $(BUILD)/hexpile
readme: docs-binary
	@bash scripts/check-docs $(BUILD)/hexpile --write

# Tests play sound into OpenAL Soft's null output: no sound card is needed or touched.
test-unit test-asan: export ALSOFT_DRIVERS = null

test-unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every test program runs under the sanitizers but for two tests of the bot's process handling
# (40 whole levels through worker processes, and a Ctrl+C with a 10 s wait), half of the suite's
# time there: they run in the normal build, and the bot's whole-level run under the sanitizers is
# BotCommandTest.ShortLevelIsWonTheSameWayTwice.
ASAN_SKIP := ^BotCommandTest\.(WorkersGiveTheRowsOfOneProcess|InterruptKeepsTheRowsWritten)$$
test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -E '$(ASAN_SKIP)'

# SIGKILLs during saves (tests/kill-saves.sh): nothing lost, corrupt or mixed. KILLS=300 or more
# for the full figure; CI runs a small count.
KILLS ?= 40
test-kill: build
	bash tests/kill-saves.sh $(BUILD)/tests/prefs_writer $(KILLS)

# A one-node Slurm cluster of its own runs a 4-shard bot study of 40 levels, compared with a
# local run (tests/slurm/one-node.sh). A machine that cannot start the daemons says so in one
# line and goes on; CI (HEXPILE_REQUIRE_SLURM=1, .ci/run) fails instead.
test-slurm: build
	bash tests/slurm/one-node.sh $(BUILD)/hexpile

# libFuzzer targets (fuzz/, docs/fuzzing.md), built in the sanitizer build. Each runs
# FUZZ_SECONDS on its seed corpus (fuzz/corpus/<target>, read only) plus a scratch corpus in
# $(FUZZ_BUILD); FUZZ_JOBS targets run at once, one process each. A crash is kept in
# $(FUZZ_BUILD)/artifacts/ and fails the run.
fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@bash scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# The browser build: web/dist/index.html + index.js + index.wasm.
web: deps $(WEB_BUILD)/build.ninja
	$(EMENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target hexpile
	mkdir -p $(WEB_DIST)
	cp web/index.html web/manifest.webmanifest web/sw.js $(WEB_BUILD)/index.js $(WEB_BUILD)/index.wasm $(WEB_DIST)/
	# The install icons, drawn by the game itself (the AppIcon scene, desktop build).
	cmake --build $(BUILD) -j $(JOBS) --target hexpile
	$(BUILD)/hexpile shot --scene AppIcon --size 192x192 --out $(WEB_DIST)/icon-192.png
	$(BUILD)/hexpile shot --scene AppIcon --size 512x512 --out $(WEB_DIST)/icon-512.png
	@ls -l $(WEB_DIST)/index.wasm $(WEB_DIST)/index.js | awk '{print "web: " $$NF " " $$5 " bytes"}'
	node web/bundle.mjs $(WEB_DIST)

web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && npm ci --no-audit --no-fund
	@touch $@

# Serves the browser build on http://$(HOST):$(PORT)/ with node alone (no npm install).
serve: web
	node web/serve.mjs $(WEB_DIST) $(PORT) $(HOST)

ifeq ($(SKIP_WEB),1)
test-web:
	@echo "test-web: skipped (HEXPILE_NO_WEB=1)"
else
test-web: web web/node_modules/.package-lock.json
	mkdir -p $(BUILD)
	node --test web/serve.test.mjs
	node web/smoke.mjs $(WEB_DIST) $(BUILD)/web-smoke.png
	node web/flow.mjs $(WEB_DIST) $(BUILD)/web-flow
	node web/storage.mjs $(WEB_DIST)
	node web/tabs.mjs $(WEB_DIST)
	node web/pwa.mjs $(WEB_DIST) $(BUILD)/web-offline.png
	node web/variants.mjs $(WEB_DIST) $(BUILD)/web-variant
	node web/gallery.mjs $(WEB_DIST) $(BUILD)/web-gallery
	node web/golden.mjs $(WEB_DIST) $(BUILD)/hexpile $(BUILD)/web-golden
	node web/share.mjs $(WEB_DIST) $(BUILD)/web-share
	node web/insets.mjs $(WEB_DIST) $(BUILD)/web-insets
	node web/daily.mjs $(WEB_DIST) $(BUILD)/hexpile
endif

# Benchmarks that open a window run in a virtual display when there is no real one.
bench: build
	@wrap=""; if [ -z "$$DISPLAY" ]; then wrap="xvfb-run -a"; fi; \
	for b in $(BUILD)/bench/bench_*; do echo "== $$b"; ALSOFT_DRIVERS=null $$wrap $$b || exit 1; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) $(WEB_DIST)
