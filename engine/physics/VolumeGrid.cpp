/*
 * Keeps boxes by slot number and answers which of them overlap a queried box. Inserting and
 * removing only edit the per-slot arrays and mark the cell layout stale; the next query then lays
 * all cells out anew, so a batch of changes costs one rebuild. A query walks the cells it reaches
 * and tests the true bounds of what is listed there.
 */
#include "engine/physics/VolumeGrid.h"

#include <algorithm>
#include <cmath>

VolumeGrid::Range VolumeGrid::cellsOf(const Box& b) {
    // Far out, the edge cells hold everything beyond: the cells stay few, the answers right.
    auto at = [](float v) {
        const float c = std::clamp(v * (1 / kCell), -kReach, kReach);
        const int i = static_cast<int>(c);
        // The cast cuts toward zero, so negatives may need one more step down: -5 m gives -1.25,
        // cut to -1, then -2, the cell from -8 to -4.
        return c < static_cast<float>(i) ? i - 1 : i;  // rounded down, without a call
    };
    return {at(b.min.x()), at(b.min.z()), at(b.max.x()), at(b.max.z())};
}

void VolumeGrid::insert(int slot, const Box& bounds) {
    const auto s = static_cast<size_t>(slot);
    if (s >= volumes_.size()) {
        volumes_.resize(s + 1);
        in_.resize(s + 1, false);
    }
    volumes_[s] = bounds;
    in_[s] = true;
    laid_ = false;
}

void VolumeGrid::remove(int slot) {
    const auto s = static_cast<size_t>(slot);
    if (s >= in_.size() || !in_[s]) return;
    in_[s] = false;
    laid_ = false;
}

void VolumeGrid::clear() {
    volumes_.clear();
    in_.clear();
    laid_ = true;
    area_ = {0, 0, -1, -1};
    width_ = 0;
    start_.clear();
    listed_.clear();
}

void VolumeGrid::lay() {
    laid_ = true;
    listed_.clear();
    start_.clear();
    bool any = false;
    for (size_t s = 0; s < volumes_.size(); ++s) {
        if (!in_[s]) continue;
        const Range r = cellsOf(volumes_[s]);
        area_ = any ? Range{std::min(area_.x0, r.x0), std::min(area_.z0, r.z0), std::max(area_.x1, r.x1), std::max(area_.z1, r.z1)} : r;
        any = true;
    }
    if (!any) {
        area_ = {0, 0, -1, -1};
        width_ = 0;
        return;
    }
    width_ = area_.x1 - area_.x0 + 1;
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(area_.z1 - area_.z0 + 1);
    // Count each cell's volumes, then place them: one pass each.
    std::vector<int> count(cells + 1, 0);
    auto cellIndex = [this](int x, int z) { return static_cast<size_t>((z - area_.z0) * width_ + (x - area_.x0)); };
    for (size_t s = 0; s < volumes_.size(); ++s) {
        if (!in_[s]) continue;
        const Range r = cellsOf(volumes_[s]);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x) ++count[cellIndex(x, z) + 1];
    }
    for (size_t c = 0; c < cells; ++c) count[c + 1] += count[c];
    // start_ keeps the running sums, while count goes on as write cursors that advance during
    // placing. Cells holding 2, 0 and 1 volumes start at 0, 2 and 2, and the closing 3 ends the
    // last one.
    start_ = count;
    listed_.resize(static_cast<size_t>(count[cells]));
    for (size_t s = 0; s < volumes_.size(); ++s) {
        if (!in_[s]) continue;
        const Range r = cellsOf(volumes_[s]);
        for (int z = r.z0; z <= r.z1; ++z)
            for (int x = r.x0; x <= r.x1; ++x)
                listed_[static_cast<size_t>(count[cellIndex(x, z)]++)] = {volumes_[s], static_cast<int>(s), r.x0, r.z0};
    }
}

void VolumeGrid::near(const Box& query, std::vector<int>& out) {
    out.clear();
    if (!laid_) lay();
    if (listed_.empty()) return;
    const Range q = cellsOf(query);
    // A query wholly outside the area gets a first cell past its last one, so the loops do not
    // run.
    const Range r{std::max(q.x0, area_.x0), std::max(q.z0, area_.z0), std::min(q.x1, area_.x1), std::min(q.z1, area_.z1)};
    for (int z = r.z0; z <= r.z1; ++z) {
        const size_t row = static_cast<size_t>((z - area_.z0) * width_);
        for (int x = r.x0; x <= r.x1; ++x) {
            const size_t c = row + static_cast<size_t>(x - area_.x0);
            // A volume over columns 0 to 2 and a query over 1 to 3 share columns 1 and 2; it is
            // reported at 1, the larger of the two first columns.
            for (int k = start_[c]; k < start_[c + 1]; ++k) {
                const Listed& v = listed_[static_cast<size_t>(k)];
                // Met in the first cell that both reach into, and only there.
                if (x != std::max(r.x0, v.x0) || z != std::max(r.z0, v.z0)) continue;
                // Sharing a cell only means being close, so the bounds decide.
                if (TestAabbAgainstAabb2(query.min, query.max, v.bounds.min, v.bounds.max)) out.push_back(v.slot);
            }
        }
    }
}
