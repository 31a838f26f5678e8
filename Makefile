# Kalidor: set-up, build, run and test on Debian 12. Run as root (or with sudo rights) so that
# missing Debian packages can be installed.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

# Everything the build, the GUI and the tests need on a fresh Debian 12 machine.
DEB_PACKAGES := qt6-base-dev cmake ninja-build g++ xvfb xauth x11-utils imagemagick fonts-dejavu-core

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: all deps configure build run test clean

all: build

deps:
	@missing=""; \
	for package in $(DEB_PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$package 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$package"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing missing Debian packages:$$missing"; \
		$(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

# Starts the GUI; without a display it runs on a virtual one (xvfb-run).
run: build
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
		$(BUILD_DIR)/bin/kalidor; \
	else \
		echo "No display found: starting Kalidor on a virtual X display (xvfb-run)."; \
		xvfb-run -a -s "-screen 0 1280x1024x24" $(BUILD_DIR)/bin/kalidor; \
	fi

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
