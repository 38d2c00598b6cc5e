/*
 * Draws a filled, rimmed chevron for each live pointer marked as shown, its place and size carried
 * from layout to window units by the fit.
 */
#include "engine/render/GoalPointerPaint.h"

#include <cmath>
#include <numbers>

#include "platform/view/GoalPointer.h"

void paintGoalPointers(ImDrawList* dl, const LayoutFit& fit) {
    for (const GoalPointer* p : GoalPointer::live()) {
        if (!p->shown) continue;
        const float a = p->angle * std::numbers::pi_v<float> / 180, s = p->size * fit.scale;
        // With window y growing downwards, angle 0 points up (0, -1) and 90 points right (1, 0),
        // so angles turn clockwise.
        const Vec2 tip = fit.toWindow(p->at), along{std::sin(a), -std::cos(a)}, across{-along.y, along.x};
        auto at = [&](float back, float side) {
            const Vec2 v = tip - along * (back * s) + across * (side * s);
            return ImVec2{v.x, v.y};
        };
        // A chevron: the tip, the two barbs, and the notch between them.
        const ImVec2 outline[4] = {at(0, 0), at(1, 0.55f), at(0.7f, 0), at(1, -0.55f)};
        const ImU32 fill = ImGui::ColorConvertFloat4ToU32({p->color.r, p->color.g, p->color.b, p->color.a});
        // The notch makes the outline concave, so it is filled as two triangles sharing the edge
        // from tip to notch.
        dl->AddTriangleFilled(outline[0], outline[1], outline[2], fill);
        dl->AddTriangleFilled(outline[0], outline[2], outline[3], fill);
        dl->AddPolyline(outline, 4, IM_COL32(40, 30, 20, 230), ImDrawFlags_Closed, std::max(2.0f, s * 0.06f));
    }
}
