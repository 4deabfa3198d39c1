# What a person types. `make test` is what CI runs.
BUILD_DIR   ?= build
RELEASE_DIR ?= build-release
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build test run bench clean

setup:
	@scripts/setup

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: setup $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# One virtual display around the whole run, so GL and widget tests find a context. Now and then,
# with many short test processes connecting at once, one is refused by the virtual display ("could
# not connect to display") and aborts as it starts; a failed test runs once more, so a real
# failure is one that fails twice.
test: build
	cd $(BUILD_DIR) && xvfb-run -a -s "-screen 0 1280x1024x24" \
		ctest --output-on-failure -j $(JOBS) --timeout 600 --repeat until-pass:2

# Without a display the default sample is exported from the command line, once per format.
SAMPLE      ?= $(BUILD_DIR)/samples/Sample.vlm
RUN_EXPORTS ?= $(BUILD_DIR)/run-export
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD_DIR)/bin/verdelune $(SAMPLE); \
	else \
		mkdir -p $(RUN_EXPORTS); status=0; \
		for ext in fbx obj usd xml; do \
			$(BUILD_DIR)/bin/verdelune $(SAMPLE) -export $(RUN_EXPORTS)/Sample.$$ext || status=1; \
		done; \
		echo "Exported the sample to $(RUN_EXPORTS)"; \
		exit $$status; \
	fi

bench: setup
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVERDELUNE_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target verdelune_bench
	$(RELEASE_DIR)/bin/verdelune_bench

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR)

# Sanitizer runs: separate clang build folders, not part of `make test` or CI.
# GCC's OpenMP runtime is not instrumented, so these use clang with LLVM's libomp.
SANITIZER_FLAGS = -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERDELUNE_BUILD_BENCH=OFF \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++

.PHONY: asan tsan fuzz
asan: setup
	cmake -S . -B build-asan $(SANITIZER_FLAGS) \
		-DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
		-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j $(JOBS)

# ThreadSanitizer cannot follow a process that forks while threads run (its runtime fails a
# check in the child), so the tests that start another program (the executable, python3, gzip)
# are left out by name: a test that starts one carries one of the words below in its name
# (WithPython for the Python checks; UnderGermanLocale for the checks that build a locale with
# localedef). Races inside outside libraries are suppressed in
# tests/tsan-suppressions.txt, which says what each entry covers; a red run is a race of ours.
TSAN_PROCESS_TESTS = \
	^CommandLine\.Executable \
	IndependentReader IndependentParser IndependentChecks WithPython UnderGermanLocale \
	^CGeneratorPersistenceTest\.ExtraElementsInOrderWithTheirTexts$$ \
	^CGeneratorPersistenceTest\.AGraphSavedAndLoadedKeepsLinksAlgorithmsAndProperties$$ \
	^CSkinFilesTest\.EmptySkinsSaveCountsOnly$$ ^CSkinFilesTest\.CompressedOcclusionBytes$$ \
	^CRandom\.CommittedTableMatchesItsGenerator$$ \
	^CDriveScannerTest\.EverySortModeMatchesAnIndependentWalk$$ \
	^CDriveScannerTest\.ANewScanStopsTheOldOneAndStartsFromAnEmptyList$$ \
	^CIconLoaderTest\.ModelFileGivesItsThumbnailAndTreeInformation$$ \
	^CIconLoaderTest\.ThumbnailFileBesideTheModelIsUsedWithoutOpeningIt$$ \
	^CIconLoaderTest\.AStatedThumbnailSizeBeyondItsTextIsRefused$$ \
	$(TSAN_QTHREAD_TESTS)
# A QThread is joined inside Qt's own (uninstrumented) code, so what the GUI thread does after
# wait() (freeing the model, deleting a scanner) reads as a race with the finished thread. The tests
# that start the collision thread and then stop it or free the model (the whole thread-protocol
# suite: which of them reports depends on timing), and the drive scanner test that deletes a scanner
# right after waiting for it, are left out rather than the whole of Qt suppressed.
TSAN_QTHREAD_TESTS = ^TreeModelFinish\.AutoComputeStartsCollisionOnlyInTheInteractiveProgram$$ \
	^CDriveScannerTest\.EmptyFolderReportsNothingAndNoFolderListsTheRoot$$ \
	^CollisionThreadProtocol\.
empty :=
space := $(empty) $(empty)
TSAN_EXCLUDE = $(subst $(space),|,$(strip $(TSAN_PROCESS_TESTS)))
tsan: setup
	cmake -S . -B build-tsan $(SANITIZER_FLAGS) \
		-DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" $(CMAKE_FLAGS)
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && TSAN_OPTIONS="second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan-suppressions.txt" \
		ctest --output-on-failure -j $(JOBS) -L unit -E '$(TSAN_EXCLUDE)'

# libFuzzer harnesses of every reader (fuzz/), all at once for FUZZ_SECONDS each, in their own
# build folder with the address and undefined-behaviour sanitizers. Not part of `make test` or CI.
FUZZ_SECONDS ?= 300
FUZZ_RSS_MB  ?= 2048
FUZZ_TIMEOUT ?= 10
fuzz: setup
	cmake -S . -B build-fuzz $(SANITIZER_FLAGS) -DVERDELUNE_BUILD_TESTS=OFF -DVERDELUNE_BUILD_FUZZ=ON \
		-DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
		-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target fuzz_all
	fuzz/run-fuzz.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_RSS_MB) $(FUZZ_TIMEOUT)
