BUILD ?= build
JOBS ?= $(shell nproc)
PROGRAM := $(BUILD)/Tastora/Tastora

.PHONY: run test build configure deps content-sheet bench dist clean

# Only what the tutor needs to run: the program, data.mdb, the pictures and sounds.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target Tastora database assets
	$(PROGRAM)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Everything: the tutor, setup, every test and benchmark.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

deps:
	@scripts/install-deps

# One picture of every card, key style and letter picture, to look at.
content-sheet: configure
	cmake --build $(BUILD) -j $(JOBS) --target assets
	QT_QPA_PLATFORM=offscreen $(BUILD)/assets/tastora_assets --sheet $(BUILD)/Tastora $(BUILD)/content-sheet.png

# Every benchmark runs; the target fails when any of them crashes or reports an error.
bench: build dist
	@status=0; for b in $(BUILD)/bench/bench_*; do \
		[ -x "$$b" ] || continue; \
		QT_QPA_PLATFORM=offscreen "$$b" || { echo "FAILED: $$b"; status=1; }; \
	done; exit $$status

# The release folder build/dist: setup, Setup/ and the tutor's files under Tastora/,
# stripped. Builds only what ships.
dist: configure
	cmake --build $(BUILD) -j $(JOBS) --target dist

clean:
	rm -rf $(BUILD)
