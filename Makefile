# make run   installs what is needed, builds and starts the application
# make test  installs what is needed, builds and runs every test
# make bench builds and runs the benchmarks

CONSTRUCCION ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench clean

all: build

deps:
	./scripts/install-deps

$(CONSTRUCCION)/build.ninja:
	cmake -S . -B $(CONSTRUCCION) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(CONSTRUCCION)/build.ninja
	cmake --build $(CONSTRUCCION) -j $(JOBS)

run: build
	./$(CONSTRUCCION)/src/talvo

test: build
	cd $(CONSTRUCCION) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	./bench/run-all $(CONSTRUCCION)

clean:
	rm -rf $(CONSTRUCCION)
