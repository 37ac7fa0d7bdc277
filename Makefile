# Front door for newcomers: `make run` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs: `make fuzz` and the short run CI makes; FUZZ_JOBS
# targets run at once (half the cores unless set).
FUZZ_SECONDS       ?= 600
FUZZ_SMOKE_SECONDS ?= 15
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

PREFIX     ?= /usr/local
DESTDIR    ?=

.PHONY: all build run test install package sanitize-build test-sanitize soak bench clean fuzz-build fuzz fuzz-smoke

all: build

# Each target first asks the bootstrap for the tools it needs (scripts/bootstrap.sh), then
# configures the build directory again: cheap, and it finds what was installed meanwhile.
configure = scripts/bootstrap.sh $(1) && cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_ARGS)

build:
	$(call configure,build)
	cmake --build $(BUILD) -j $(JOBS)

# Builds the editor and the demo world maker alone, makes a demo game directory once,
# and starts the editor in it.
run:
	$(call configure,run)
	cmake --build $(BUILD) -j $(JOBS) --target wardesk tarnworld
	@if [ ! -d $(BUILD)/demo-world ]; then $(BUILD)/bin/tarnworld $(BUILD)/demo-world; fi
	cd $(BUILD)/demo-world && ../bin/wardesk

test:
	$(call configure,test)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The programs, their man pages and bash completion under DESTDIR/PREFIX.
install:
	$(call configure,install)
	cmake --build $(BUILD) -j $(JOBS) --target tarn_programs
	DESTDIR=$(DESTDIR) cmake --install $(BUILD)

# A Debian package of what install puts in place, in $(BUILD).
package:
	$(call configure,package)
	cmake --build $(BUILD) -j $(JOBS) --target tarn_programs
	cd $(BUILD) && cpack -G DEB

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors.
sanitize-build:
	scripts/bootstrap.sh sanitize
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARN_SANITIZE=ON -DTARN_WERROR=ON -DTARN_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)

test-sanitize: sanitize-build
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# A long run of random keys against every program under AddressSanitizer and UBSan
# (the build of test-sanitize): SOAK_KEYS keys per program, SOAK_JOBS programs at once;
# then SOAK_KILLS runs of the real programs saving in a loop, each killed at a random moment.
SOAK_KEYS ?= 1000000
SOAK_JOBS ?= $(JOBS)
SOAK_KILLS ?= 1000
soak: sanitize-build build
	SOAK_JOBS=$(SOAK_JOBS) tests/randomkeys/run-soak.sh $(SAN_BUILD)/tests/randomkeys_soak $(SOAK_KEYS)
	$(BUILD)/tests/kills_soak --kills $(SOAK_KILLS)

# The fuzz targets: a clang build of their own with libFuzzer, AddressSanitizer and UBSan.
fuzz-build:
	scripts/bootstrap.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTARN_FUZZ=ON -DTARN_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Runs every fuzz target FUZZ_SECONDS long and prints time, executions, corpus and faults.
fuzz: fuzz-build
	FUZZ_JOBS=$(FUZZ_JOBS) fuzz/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	FUZZ_JOBS=$(FUZZ_JOBS) fuzz/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)

bench:
	$(call configure,bench)
	cmake --build $(BUILD) -j $(JOBS)
	bench/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
