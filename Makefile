BUILD ?= build
JOBS ?= $(shell nproc)
PROGRAM := $(BUILD)/Tastora/Tastora

.PHONY: run test build deps content-sheet bench dist clean

run: build
	$(PROGRAM)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@scripts/install-deps

# One picture of every card, key style and letter picture, to look at.
content-sheet: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/assets/tastora_assets --sheet $(BUILD)/Tastora $(BUILD)/content-sheet.png

# Every benchmark runs; the target fails when any of them crashes or reports an error.
bench: build dist
	@status=0; for b in $(BUILD)/bench/bench_*; do \
		[ -x "$$b" ] || continue; \
		QT_QPA_PLATFORM=offscreen "$$b" || { echo "FAILED: $$b"; status=1; }; \
	done; exit $$status

# The release folder build/dist: setup, Setup/ and the tutor's files under Tastora/,
# stripped. Builds only what ships.
dist: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target dist

clean:
	rm -rf $(BUILD)
