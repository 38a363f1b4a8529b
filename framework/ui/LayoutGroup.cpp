/*
 * Writes the anchors, position and size of each active child, leaving the world rectangles to the
 * layout step that calls it. A cursor runs along a column or row, while a grid derives each cell
 * from the item's index. The extent reached becomes the object's own size when it fits its
 * content.
 */
#include "framework/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace gelhold {

void LayoutGroup::arrange(Vec2 ownSize) {
    std::vector<SceneObject*> items;
    for (const auto& c : object().children())
        if (c->activeSelf() && !c->destroyed()) items.push_back(c.get());

    // Children are placed from the upper-left corner, y pointing up.
    auto place = [](SceneObject& child, float left, float top, Vec2 size) {
        child.rect.anchorMin = child.rect.anchorMax = {0, 1};
        child.rect.pivot = {0, 1};
        child.rect.anchoredPosition = {left, -top};
        child.rect.sizeDelta = size;
    };

    float extent = 0;
    if (kind == Kind::Grid) {
        const float usable = ownSize.x - padLeft - padRight;
        // One spacing is added because the last column has none after it: width 320, cells 100 and
        // spacing 10 give 330 / 110 = 3. At least 1 keeps the divisions below valid.
        int perRow = columns > 0 ? columns : std::max(1, static_cast<int>(std::floor((usable + spacing) / (cellSize.x + spacing))));
        // Rounds up: 7 items at 3 per row make 3 rows.
        const int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
            const int fromTop = fromBottom ? rows - 1 - row : row;
            place(*items[i], padLeft + static_cast<float>(col) * (cellSize.x + spacing),
                  padTop + static_cast<float>(fromTop) * (cellSize.y + spacing), cellSize);
        }
        extent = padTop + padBottom + static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing;
    } else {
        const bool column = kind == Kind::Vertical;
        float cursor = column ? padTop : padLeft;
        for (SceneObject* item : items) {
            Vec2 size = item->rect.sizeDelta;
            if (stretch) {
                if (column) size.x = ownSize.x - padLeft - padRight;
                else size.y = ownSize.y - padTop - padBottom;
            }
            if (column) place(*item, padLeft, cursor, size);
            else place(*item, cursor, padTop, size);
            cursor += (column ? size.y : size.x) + spacing;
        }
        // The cursor has already passed a spacing after the last item, which is taken off again.
        extent = cursor - (items.empty() ? 0 : spacing) + (column ? padBottom : padRight);
        // A row grows in width only, so it returns before the height is set.
        if (!column && fitContent) {
            object().rect.sizeDelta.x = extent;
            return;
        }
    }
    if (fitContent) object().rect.sizeDelta.y = extent;
}

}  // namespace gelhold
