# make run   installs what is needed, builds and starts the application
# make test  installs what is needed, builds and runs every test
# make bench builds and runs the benchmarks (the quick form, one run of each
#            figure on the 1M facility only: make bench-rapido)
# make sanitize builds with AddressSanitizer and UndefinedBehaviorSanitizer
#               into its own folder and runs every test there

CONSTRUCCION ?= build
CONSTRUCCION_SAN ?= build-san
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench bench-rapido sanitize clean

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

bench-rapido: build
	BENCH_RAPIDO=1 ./bench/run-all $(CONSTRUCCION)

# Leaks of Qt's and the drivers' own start-up are not ours: only errors and
# undefined behaviour fail the run.
sanitize: deps
	cmake -S . -B $(CONSTRUCCION_SAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVO_AVISOS_SON_ERRORES=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined" \
	  -DCMAKE_C_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build $(CONSTRUCCION_SAN) -j $(JOBS)
	cd $(CONSTRUCCION_SAN) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(CONSTRUCCION) $(CONSTRUCCION_SAN)
