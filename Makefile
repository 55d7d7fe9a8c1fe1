# The two commands: `make play` starts the game, `make test` builds and runs every test.
# Both install the Debian packages the game needs first (see scripts/deps.sh).
JOBS := $(shell nproc)
ARGS ?=

.PHONY: play test build bench fuzz soak clean

play: build
	./build/murkhaven $(ARGS)

test:
	bash scripts/test.sh

build:
	bash scripts/deps.sh
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j$(JOBS)

# Every fuzz target for FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=3600); `make test` runs them for a few.
FUZZ_SECONDS ?= 600
fuzz:
	bash scripts/deps.sh
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

# An hour of play in Level 1 with 40 monsters (make soak SOAK_MINUTES=10 for less).
SOAK_MINUTES ?= 60
soak: build
	./build/soak_level1 --minutes $(SOAK_MINUTES)

bench: build
	for b in build/bench_*; do $$b; done

clean:
	rm -rf build build-asan build-fuzz
