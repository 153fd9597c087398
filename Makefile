# Front door over CMake. `make run` starts the editor, `make test` runs every test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
GENERATOR  ?= Ninja
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
ARGS       ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_OUT = $(abspath $(FUZZ_BUILD))
FUZZ_TARGETS = decode_icon_fuzz icon_directory_fuzz import_png_fuzz import_png_structured_fuzz session_fuzz fit_png_fuzz

CMAKE_FLAGS = -G $(GENERATOR) -DPIXOLANT_WERROR=ON

.PHONY: all deps build run test test-fast test-asan test-package fuzz fuzz-smoke bench install package docs clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)

$(ASAN_BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DPIXOLANT_SANITIZE=ON -DPIXOLANT_BENCH=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# As the menu entry starts it. The editor alone is built: the tests and
# benchmarks build with `make test` and `make bench`.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target pixolant
	$(BUILD)/pixolant --lenient --transparency $(ARGS)

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The package is built and checked on every run, so its checks never go stale.
test-package: package
	scripts/check-package $(BUILD)

test: test-fast test-asan fuzz-smoke test-package

# Each target runs from the committed seeds into a scratch corpus in the build tree.
# Absolute paths: the session target works in scratch directories of its own.
fuzz: deps
	PIXOLANT_FUZZ=1 scripts/install-deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIXOLANT_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_OUT)/corpus/$$t && \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s" && \
	  if ! $(FUZZ_OUT)/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	      -artifact_prefix=$(FUZZ_OUT)/ $(FUZZ_OUT)/corpus/$$t $(CURDIR)/tests/fuzz/corpus/$$t \
	      > $(FUZZ_OUT)/$$t.log 2>&1; then \
	    tail -n 40 $(FUZZ_OUT)/$$t.log; echo "fuzz: $$t failed"; exit 1; \
	  fi; \
	  grep -E '^stat::number_of_executed_units|^Done' $(FUZZ_OUT)/$$t.log; \
	done

fuzz-smoke:
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=20

bench: build
	$(BUILD)/bench/pixolant_bench

# The screen pictures in docs/, drawn by the program's own screen code.
docs: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target render_screens
	mkdir -p docs
	$(BUILD)/render_screens docs

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package for /usr, whatever PREFIX says: $(BUILD)/pixolant_VERSION_ARCH.deb.
package: build
	rm -f $(BUILD)/pixolant_*.deb
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
