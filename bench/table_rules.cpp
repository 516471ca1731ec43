// SPDX-License-Identifier: GPL-3.0-or-later
// The table's hit tests and a whole new deal, on the largest deal (Spider's 104 cards).
#include <benchmark/benchmark.h>

#include "engine/play_state.h"
#include "rules/core/core.h"
#include "rules/rules.h"

namespace {

constexpr int Spider = 34;

void setUpSpider() {
    table = Table{};
    play = PlayState{};
    layoutHooks = LayoutHooks{};
    newDealHooks = NewDealHooks{};
    newDealHooks.systemTime = [](int* m, int* s) { *m = 12, *s = 34; };
    table.geometry[7] = {46, 31, 3, -14, 0, -18, 0, 0};
    table.game = Spider;
    layOut(true, false);
    newDeal(false, false);
}

// A point over no card walks every pile and card: the slowest tap.
void BM_cardAtMiss(benchmark::State& state) {
    setUpSpider();
    for (auto _ : state) benchmark::DoNotOptimize(cardAt(1, 1));
}
BENCHMARK(BM_cardAtMiss);

void BM_pileNear(benchmark::State& state) {
    setUpSpider();
    play.selected = topCard(table.tableau.first);
    for (auto _ : state) benchmark::DoNotOptimize(pileNear());
}
BENCHMARK(BM_pileNear);

void BM_newDeal(benchmark::State& state) {
    setUpSpider();
    for (auto _ : state) newDeal(false, false);
}
BENCHMARK(BM_newDeal);

void BM_relayoutCards(benchmark::State& state) {
    setUpSpider();
    for (auto _ : state) relayoutCards();
}
BENCHMARK(BM_relayoutCards);

// The rules' reading of the whole table, as the engine asks it for every acceptance and win test.
void BM_viewTable(benchmark::State& state) {
    setUpSpider();
    for (auto _ : state) benchmark::DoNotOptimize(core::viewTable().at.count(0));
}
BENCHMARK(BM_viewTable);

}  // namespace
