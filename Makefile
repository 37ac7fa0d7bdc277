# Front door for newcomers: `make run` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all build run test test-sanitize soak bench clean bootstrap

all: build

bootstrap:
	@scripts/bootstrap.sh

$(BUILD)/build.ninja: | bootstrap
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Builds everything, makes a demo game directory once, and starts the editor in it.
run: build
	@if [ ! -d $(BUILD)/demo-world ]; then $(BUILD)/bin/tarnworld $(BUILD)/demo-world; fi
	cd $(BUILD)/demo-world && ../bin/wardesk

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors.
test-sanitize: | bootstrap
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARN_SANITIZE=ON -DTARN_WERROR=ON -DTARN_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# A long run of random keys against every program: SOAK_KEYS keys per program.
SOAK_KEYS ?= 1000000
soak: build
	$(BUILD)/tests/randomkeys_soak --keys $(SOAK_KEYS)

bench: build
	bench/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
