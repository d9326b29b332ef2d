# Every target installs what is missing first, so each works on a fresh Debian 12 machine.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build others web test run bench asan fuzz soak faces-soak package format format-check clean

deps:
	bash scripts/install-deps

# The Qt-free libraries and their tests are built again three times: with the extended format in
# integers on this machine, for arm64 (run under qemu) and for WebAssembly (run under node). Their
# tests run among this build's, each holding its numbers against the ones written here.
OTHERS := $(abspath $(BUILD))-soft $(abspath $(BUILD))-arm64 $(abspath $(BUILD))-wasm
REFERENCE := $(abspath $(BUILD))/numbers_sweep.txt
# emscripten finds its acorn in Debian's node modules also when node is not Debian's.
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

# The browser edition, one file; axe-core from npm for its accessibility test, in the build folder.
WEB := $(abspath $(BUILD))-web
AXE_VERSION := 4.14.1
AXE := $(WEB)/npm/node_modules/axe-core/axe.min.js

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DKINJI_OTHER_BUILDS="$(OTHERS)" \
	  -DKINJI_WEB_PAGE=$(WEB)/kinji.html -DKINJI_AXE=$(AXE)
	cmake --build $(BUILD) -j $(JOBS)

web: deps
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DKINJI_QT=OFF \
	  -DKINJI_WEB=ON
	$(EMSCRIPTEN_ENV) cmake --build $(WEB) -j $(JOBS) --target kinji_page
	@echo "make web: $(WEB)/kinji.html"

$(AXE): | deps
	npm install --prefix $(WEB)/npm --no-audit --no-fund axe-core@$(AXE_VERSION)

others: deps
	cmake -S . -B $(BUILD)-soft -DCMAKE_BUILD_TYPE=Release -DKINJI_QT=OFF \
	  -DKINJI_SOFT_EXTENDED=ON -DKINJI_SWEEP_REFERENCE=$(REFERENCE)
	cmake --build $(BUILD)-soft -j $(JOBS)
	cmake -S . -B $(BUILD)-arm64 -DCMAKE_BUILD_TYPE=Release -DKINJI_QT=OFF \
	  --toolchain cmake/aarch64-linux-gnu.cmake -DKINJI_SWEEP_REFERENCE=$(REFERENCE)
	cmake --build $(BUILD)-arm64 -j $(JOBS)
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(BUILD)-wasm -DCMAKE_BUILD_TYPE=Release -DKINJI_QT=OFF \
	  -DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node) -DKINJI_SWEEP_REFERENCE=$(REFERENCE)
	$(EMSCRIPTEN_ENV) cmake --build $(BUILD)-wasm -j $(JOBS)

test: build others web $(AXE)
	cd $(BUILD) && ctest --output-on-failure

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display is set (DISPLAY or WAYLAND_DISPLAY); start it from a desktop session" >&2; \
	  exit 1; \
	fi
	./$(BUILD)/kinji

bench: web
	bash scripts/install-deps --bench
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DKINJI_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS) --target benches
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(BUILD)-bench-wasm -DCMAKE_BUILD_TYPE=Release \
	  -DKINJI_QT=OFF -DKINJI_BENCH=ON
	$(EMSCRIPTEN_ENV) cmake --build $(BUILD)-bench-wasm -j $(JOBS) --target curve_cost sound_cost
	bash bench/run-all $(BUILD)-bench $(BUILD)-bench-wasm $(WEB)/kinji.html

# A Debian package of the program: build/kinji_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# The whole test suite built with the address and undefined-behaviour sanitizers.
asan: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Release -DKINJI_SANITIZE=ON
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure

# The integer conversion of texts under libFuzzer, for a bounded time (or FUZZ_FLAGS=-runs=N).
FUZZ_FLAGS ?= -max_total_time=60
fuzz: deps
	mkdir -p $(BUILD)-fuzz/corpus
	clang++ -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
	  base/str_to_int_fuzz.cpp base/str_to_int.cpp base/failure.cpp -o $(BUILD)-fuzz/str_to_int_fuzz
	$(BUILD)-fuzz/str_to_int_fuzz -max_len=128 -artifact_prefix=$(BUILD)-fuzz/ $(FUZZ_FLAGS) $(BUILD)-fuzz/corpus base/str_to_int_corpus

# A long random session of user actions on the window, from a new random seed each time unless
# KINJI_SESSION_SEED names one; the test prints the seed.
SOAK_ACTIONS ?= 200000
soak: build
	KINJI_SESSION_SEED=$${KINJI_SESSION_SEED:-$$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')} \
	KINJI_SESSION_ACTIONS=$(SOAK_ACTIONS) QT_QPA_PLATFORM=offscreen \
	  ./$(BUILD)/ui/ui_test --gtest_filter='RandomSession.*'

# The desktop window and the browser page, compared after every action of many random sequences of
# user actions, from a new random seed each time unless KINJI_FACES_SEED names one; the test prints
# the seed.
FACES_SEQUENCES ?= 20
FACES_LENGTH ?= 40
faces-soak: build web
	/usr/bin/python3 tests/faces/faces_test.py $(BUILD)/tests/faces/faces_desktop $(WEB)/kinji.html \
	  --random-only --random $(FACES_SEQUENCES) --length $(FACES_LENGTH) \
	  --seed $${KINJI_FACES_SEED:-$$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails when a tracked source differs from the project's format.
format-check: deps
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD)-*
