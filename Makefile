# Kalidor: set-up, build, run and test on Debian 12. Run as root (or with sudo rights) so that
# missing Debian packages can be installed.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

# What the build and the tests need on a fresh Debian 12 machine: the compiler and Qt, Qt's own
# translations (message box buttons in the user's language), the SVG icon engine, a font for the
# offscreen windows, clang-format for the format check, the system's ping (the echo of a user without
# ICMP socket rights), ip for the tests' own network namespace, the validators of the desktop
# entry and the AppStream metadata, net-snmp's library (trying rules, MIB names) and its agent and
# trap receiver (the tests start their own on loopback).
BUILD_PACKAGES := qt6-base-dev libqt6svg6 qt6-translations-l10n cmake ninja-build g++ clang-format fonts-dejavu-core \
	iputils-ping iproute2 desktop-file-utils appstream pkg-config libsnmp-dev snmpd snmptrapd
# `make run` without a display starts the GUI on a virtual one.
RUN_PACKAGES := xvfb xauth
# For looking at the windows as a user does: screenshots and driving them (`make dev-tools`).
DEV_PACKAGES := xvfb xauth x11-utils imagemagick openbox xdotool
# Only for `make bench`.
BENCH_PACKAGES := libbenchmark-dev
# Only for `make fuzz`: clang with libFuzzer.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := ProjectFiles Settings Language Image Csv TryReport MibNames

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: all deps install-packages configure build run test bench fuzz package dev-tools clean

all: build

deps:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(BUILD_PACKAGES)"

install-packages:
	@missing=""; \
	for package in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$package 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$package"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing missing Debian packages:$$missing"; \
		$(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

# Warnings are errors: a warning left in the code fails the build.
configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

# Starts the GUI; without a display it runs on a virtual one (xvfb-run).
run: build
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
		$(BUILD_DIR)/bin/kalidor; \
	else \
		$(MAKE) --no-print-directory install-packages PACKAGES="$(RUN_PACKAGES)"; \
		echo "No display found: starting Kalidor on a virtual X display (xvfb-run)."; \
		xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD_DIR)/bin/kalidor; \
	fi

# Every test, the include-layer and format checks among them.
test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS)

# Benchmarks of the compiler and the dialogs (Google Benchmark); not part of `make test`.
bench: build
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(BENCH_PACKAGES)"
	cmake -S . -B $(BUILD_DIR)
	cmake --build $(BUILD_DIR) --target bench_compiler bench_dialogs bench_datamap
	$(BUILD_DIR)/bin/bench_compiler
	$(BUILD_DIR)/bin/bench_dialogs
	$(BUILD_DIR)/bin/bench_datamap

# Every fuzz target for FUZZ_SECONDS, with ASan and UBSan, from its seed corpus (tests/fuzz/corpus);
# what a run finds is kept in $(FUZZ_DIR)/corpus, and a crashing input in $(FUZZ_DIR)/artifacts.
# Not part of `make test`.
fuzz: deps
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(FUZZ_PACKAGES)"
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALIDOR_FUZZ=ON \
		-DKALIDOR_BUILD_TESTS=OFF \
		-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
	cmake --build $(FUZZ_DIR) --parallel $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@for target in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$target $(FUZZ_DIR)/artifacts/$$target; \
		echo "== fuzz_$$target for $(FUZZ_SECONDS) s"; \
		ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=tests/fuzz/lsan.supp $(FUZZ_DIR)/bin/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_DIR)/artifacts/$$target/ \
			$(FUZZ_DIR)/corpus/$$target tests/fuzz/corpus/$$target > $(FUZZ_DIR)/fuzz_$$target.log 2>&1; \
		status=$$?; \
		grep -E "stat::number_of_executed_units|DONE" $(FUZZ_DIR)/fuzz_$$target.log; \
		if [ $$status -ne 0 ]; then tail -n 40 $(FUZZ_DIR)/fuzz_$$target.log; exit 1; fi; \
	done

# A Debian package of the install layout: build/kalidor_<version>_<arch>.deb.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

dev-tools:
	@$(MAKE) --no-print-directory install-packages PACKAGES="$(DEV_PACKAGES)"

clean:
	rm -rf $(BUILD_DIR)
