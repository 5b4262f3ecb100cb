# The two everyday commands: `make play` builds and starts the game, `make
# test` builds it and runs every test, once as built and once under the
# address and undefined-behaviour sanitizers. Both install what they need
# first. The others: `make bench` (the benchmark table, on a virtual display),
# `make fuzz` (each fuzz target for FUZZ_SECONDS on FUZZ_JOBS processes) and
# `make soak` (the long monkey test under the sanitizers), `make collector`
# (our analytics collector and its dashboard, on this machine) and `make
# collector-bench` (its load benchmark on SQLite and PostgreSQL). `make test` ends
# with the browser edition's tests in headless Chromium; `make web` builds
# that edition into $(WEB_BUILD)/site, a folder to serve as it is. Warnings
# stop the build in `make test` (and so in CI), never in `make play`: a newer
# compiler's new warning must not keep a player from building the game.
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
WEB_BUILD ?= build-web
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Sanitized code keeps its assertions: a programming mistake a test reaches
# should stop it there.
SANITIZE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DTR_SANITIZE=ON
FUZZ_SECONDS ?= 60
# Processes per fuzz target; all cores unless told (a shared machine: fewer).
FUZZ_JOBS ?= $(shell nproc)
SOAK_FRAMES ?= 20000
SOAK_CYCLES ?= 6
WERROR ?= OFF
# `make bench BENCH_FLAGS=--long`: the tour of every room lasts ten minutes.
BENCH_FLAGS ?=
# A desktop-sized virtual screen: the game's window takes 92% of its height.
XVFB_SCREEN ?= 1920x1080x24

.PHONY: collector collector-bench play test build sanitize deps state-hashes bench fuzz fuzz-deps soak package package-test screenshots clean web web-deps web-test

deps:
	@tools/install-deps.sh

# Configured every time, so the warnings setting of the command in hand holds.
build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DTR_WARNINGS_AS_ERRORS=$(WERROR) > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) $(SANITIZE_FLAGS) -DTR_WARNINGS_AS_ERRORS=$(WERROR) > /dev/null
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

play: WERROR = OFF
play: build
	./$(BUILD)/trickrooms

test: WERROR = ON
test: build sanitize web
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory web-test

# After a change of behaviour made on purpose: the solution scripts'
# fingerprints stored anew (tests/rooms/solutions/state-hashes.txt), to be
# committed with the change.
state-hashes: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DTR_WARNINGS_AS_ERRORS=$(WERROR) > /dev/null
	cmake --build $(BUILD) -j $(JOBS) --target trickrooms-sim
	cmake -DSIM=$(BUILD)/trickrooms-sim -DASSETS=assets -DSOLUTIONS=tests/rooms/solutions \
	  -DSTORED=tests/rooms/solutions/state-hashes.txt -DWORK=$(BUILD)/tests/state_hashes -DUPDATE=ON \
	  -P tests/state_hashes.cmake

# The browser edition, compiled by Emscripten. Debian's node does not search
# Debian's own module folder, where Emscripten's tools find their parser.
export NODE_PATH := /usr/share/nodejs

web-deps:
	@tools/install-deps.sh --web

web: web-deps
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DTR_WARNINGS_AS_ERRORS=$(WERROR) > /dev/null
	cmake --build $(WEB_BUILD) -j $(JOBS)

# The page in headless Chromium: a phone's run, and every room script
# replayed through the page against the simulator of $(BUILD).
web-test: web-deps
	cd tests/web && TR_BUILD=$(abspath $(BUILD)) TR_BUILD_WEB=$(abspath $(WEB_BUILD)) node --test *.test.mjs

bench:
	@tools/install-deps.sh
	@tools/install-deps.sh --bench
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DTR_WARNINGS_AS_ERRORS=$(WERROR) > /dev/null
	cmake --build $(BUILD) -j $(JOBS) --target trickrooms-bench trickrooms-frames bare_sdl
	xvfb-run -a -s "-screen 0 $(XVFB_SCREEN)" ./$(BUILD)/trickrooms-bench $(BENCH_FLAGS)

# The analytics collector on loopback, its SQLite file in COLLECTOR_DATA.
PORT ?= 8787
COLLECTOR_DATA ?= collector-data
collector: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DTR_WARNINGS_AS_ERRORS=$(WERROR) > /dev/null
	cmake --build $(BUILD) -j $(JOBS) --target trickrooms-collector
	./$(BUILD)/tools/collector/trickrooms-collector --port $(PORT) --data $(COLLECTOR_DATA)

collector-bench: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DTR_WARNINGS_AS_ERRORS=$(WERROR) > /dev/null
	cmake --build $(BUILD) -j $(JOBS) --target trickrooms-collector trickrooms-collector-bench
	python3 tools/collector/bench.py $(BUILD)

fuzz-deps:
	@tools/install-deps.sh --fuzz

$(FUZZ_BUILD)/CMakeCache.txt: | fuzz-deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DTR_FUZZ=ON

fuzz: fuzz-deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_ini fuzz_room_data fuzz_script fuzz_script_gen fuzz_batch
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

soak: sanitize
	./$(SANITIZE_BUILD)/tr_monkey --frames $(SOAK_FRAMES) --cycles $(SOAK_CYCLES)

# The Debian package ($(PACKAGE_BUILD)/trickrooms_VERSION_ARCH.deb): the
# ad-free edition (what a distribution's user installs; `make play` and the
# web stay the free one), built in a folder of its own with Debian's build
# flags and every hardening they offer. Its test: checked, installed on this
# machine, started from its installed path and removed again.
DEB_HARDENING = DEB_BUILD_MAINT_OPTIONS=hardening=+all
package: deps
	@tools/install-deps.sh --package
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DTR_EDITION=adfree -DTR_BUILD_TESTS=OFF \
	  "-DCMAKE_CXX_FLAGS=$$($(DEB_HARDENING) dpkg-buildflags --get CXXFLAGS) $$($(DEB_HARDENING) dpkg-buildflags --get CPPFLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$$($(DEB_HARDENING) dpkg-buildflags --get LDFLAGS)" > /dev/null
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target trickrooms tr_packaged_docs
	cd $(PACKAGE_BUILD) && rm -f trickrooms_*.deb && cpack > cpack.log

package-test: package
	BUILD=$(PACKAGE_BUILD) JOBS=$(JOBS) packaging/linux/package-test.sh

# The README's pictures, rendered by the simulator from tools/screenshots.
screenshots: build
	mkdir -p docs/screenshots
	./$(BUILD)/trickrooms-sim tools/screenshots/*.sim

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(PACKAGE_BUILD)
