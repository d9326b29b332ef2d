# Every target installs what is missing first, so each works on a fresh Debian 12 machine.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build test run bench format clean

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display is set (DISPLAY or WAYLAND_DISPLAY); start it from a desktop session" >&2; \
	  exit 1; \
	fi
	./$(BUILD)/kinji

bench: deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DKINJI_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS) --target benches
	bash bench/run-all $(BUILD)-bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD)-*
