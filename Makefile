# The two commands: `make play` starts the game, `make test` builds and runs every test.
# Both install the Debian packages the game needs first (see scripts/deps.sh).
JOBS := $(shell nproc)
ARGS ?=

.PHONY: play test build bench clean

play: build
	./build/murkhaven $(ARGS)

test:
	bash scripts/test.sh

build:
	bash scripts/deps.sh
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j$(JOBS)

bench: build
	for b in build/bench_*; do $$b; done

clean:
	rm -rf build build-asan
