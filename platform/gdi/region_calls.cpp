// Regions and the DC's clip region.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gdi/raster.h"
#include "platform/gdi/shapes.h"

using namespace gdi::detail;

namespace {

RECT Normalized(int l, int t, int r, int b) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return RECT{l, t, r, b};
}

HRGN AddRegion(Region set) {
    auto r = std::make_unique<RegionObject>();
    r->set = std::move(set);
    return ToHandle<HRGN>(Regions().Add(std::move(r)));
}

// The coordinate range of regions (see Region).
LONG Clamped(LONG v) {
    constexpr LONG kLimit = 1 << 30;
    return std::clamp(v, -kLimit, kLimit);
}

// A list that comes as whole rows, the way a bitmap scan gives it (each row left to right with gaps between
// its rectangles, the rows one after another in any order and apart), is laid out directly in pixman's own
// form: rows top to bottom, a row merged into the one above it when both touch and have the same spans.
// That skips the general sort. Leaves `region` uninitialised and returns false for any other list.
bool LayOutRows(const std::vector<pixman_box32_t>& boxes, pixman_region32_t* region) {
    struct Row {
        std::size_t first, count;
    };
    std::vector<Row> rows;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (i > 0 && boxes[i].y1 == boxes[i - 1].y1 && boxes[i].y2 == boxes[i - 1].y2) {
            if (boxes[i].x1 <= boxes[i - 1].x2) return false;  // out of order, touching or overlapping
            ++rows.back().count;
        } else {
            rows.push_back(Row{i, 1});
        }
    }
    std::sort(rows.begin(), rows.end(),
              [&](const Row& a, const Row& b) { return boxes[a.first].y1 < boxes[b.first].y1; });
    for (std::size_t r = 1; r < rows.size(); ++r)
        if (boxes[rows[r].first].y1 < boxes[rows[r - 1].first].y2) return false;  // rows that overlap

    // The rows go straight into the block that pixman keeps after the region's header (and frees with
    // free()); merged rows leave the block's last slots unused, which pixman allows.
    auto* block = static_cast<pixman_region32_data_t*>(
        std::malloc(sizeof(pixman_region32_data_t) + boxes.size() * sizeof(pixman_box32_t)));
    if (!block) return false;
    auto* out = reinterpret_cast<pixman_box32_t*>(block + 1);
    std::size_t n = 0, last = 0, lastCount = 0;  // boxes laid out; the row laid out last
    int left = boxes[rows[0].first].x1, right = boxes[rows[0].first].x2;
    for (const Row& row : rows) {
        const pixman_box32_t* src = boxes.data() + row.first;
        const bool sameSpans =
            lastCount == row.count && out[last].y2 == src[0].y1 &&
            std::equal(src, src + row.count, out + last,
                       [](const pixman_box32_t& a, const pixman_box32_t& b) { return a.x1 == b.x1 && a.x2 == b.x2; });
        if (sameSpans) {
            for (std::size_t k = 0; k < row.count; ++k) out[last + k].y2 = src[0].y2;
            continue;
        }
        last = n;
        lastCount = row.count;
        std::copy(src, src + row.count, out + n);
        n += row.count;
        left = std::min(left, src[0].x1);
        right = std::max(right, src[row.count - 1].x2);
    }
    if (n == 1) {
        const pixman_box32_t only = out[0];
        std::free(block);
        pixman_region32_init_with_extents(region, &only);  // its width may not fit in an int
        return true;
    }
    block->size = long(boxes.size());
    block->numRects = long(n);
    region->data = block;
    region->extents = pixman_box32_t{left, out[0].y1, right, out[n - 1].y2};
    if (pixman_region32_selfcheck(region)) return true;
    pixman_region32_fini(region);
    return false;
}

// Far enough out to stand for "no limit" without overflowing once moved by a DC origin.
constexpr int kFar = 1 << 28;
const RECT kEverything{-kFar, -kFar, kFar, kFar};

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return AddRegion(Region(Normalized(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int widthEllipse, int heightEllipse) {
    RECT box = Normalized(left, top, right, bottom);
    box.right = std::max(box.left, box.right - 1);
    box.bottom = std::max(box.top, box.bottom - 1);
    // Corners are only worth cutting on a box of a sensible size.
    if (widthEllipse == 0 || heightEllipse == 0 || (long long)box.right - box.left > kMaxShapeSide ||
        (long long)box.bottom - box.top > kMaxShapeSide)
        return AddRegion(Region(box));
    return AddRegion(RegionFromRows(box, RoundedRows(box, std::abs(widthEllipse), std::abs(heightEllipse))));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    RECT box = Normalized(left, top, right, bottom);
    box.right = std::max(box.left, box.right - 1);
    box.bottom = std::max(box.top, box.bottom - 1);
    if ((long long)box.right - box.left > kMaxShapeSide || (long long)box.bottom - box.top > kMaxShapeSide)
        return AddRegion(Region(box));
    return AddRegion(RegionFromRows(box, RoundedRows(box, box.right - box.left, box.bottom - box.top)));
}

HRGN ExtCreateRegion(const XFORM* xform, DWORD count, const RGNDATA* data) {
    if (xform || !data || count < sizeof(RGNDATAHEADER) || data->rdh.dwSize != sizeof(RGNDATAHEADER) ||
        data->rdh.iType != RDH_RECTANGLES || data->rdh.nCount > (count - sizeof(RGNDATAHEADER)) / sizeof(RECT))
        return nullptr;
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(data->rdh.nCount);
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        RECT rc;
        std::memcpy(&rc, data->Buffer + i * sizeof(RECT), sizeof rc);
        const RECT box = Normalized(Clamped(rc.left), Clamped(rc.top), Clamped(rc.right), Clamped(rc.bottom));
        if (box.right > box.left && box.bottom > box.top)
            boxes.push_back(pixman_box32_t{box.left, box.top, box.right, box.bottom});
    }
    Region set;
    if (boxes.empty()) return AddRegion(std::move(set));
    pixman_region32_fini(set.get());
    if (LayOutRows(boxes, set.get())) return AddRegion(std::move(set));
    // Any other list: pixman sorts the boxes into bands and merges overlaps itself.
    if (!pixman_region32_init_rects(set.get(), boxes.data(), int(boxes.size()))) return nullptr;
    return AddRegion(std::move(set));
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    RegionObject* r = GetRegion(rgn);
    if (!r) return FALSE;
    r->set = Region(Normalized(left, top, right, bottom));
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    RegionObject* d = GetRegion(dest);
    RegionObject* a = GetRegion(src1);
    if (!d || !a || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    if (mode == RGN_COPY) {
        d->set = a->set;
        return d->set.Complexity();
    }
    RegionObject* b = GetRegion(src2);
    if (!b) return ERROR;
    if (d == a && mode != RGN_XOR) {
        // Into the first operand: pixman works in place, so the operand is not copied first.
        switch (mode) {
            case RGN_AND:
                d->set &= b->set;
                break;
            case RGN_OR:
                d->set |= b->set;
                break;
            case RGN_DIFF:
                d->set -= b->set;
                break;
        }
        return d->set.Complexity();
    }
    Region result = a->set;
    switch (mode) {
        case RGN_AND:
            result &= b->set;
            break;
        case RGN_OR:
            result |= b->set;
            break;
        case RGN_DIFF:
            result -= b->set;
            break;
        case RGN_XOR: {
            Region both = a->set;
            both &= b->set;
            result |= b->set;
            result -= both;
            break;
        }
    }
    d->set = std::move(result);
    return d->set.Complexity();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    RegionObject* r = GetRegion(rgn);
    if (!r) return ERROR;
    r->set.Translate(dx, dy);
    return r->set.Complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
    RegionObject* ra = GetRegion(a);
    RegionObject* rb = GetRegion(b);
    if (!ra || !rb) return FALSE;
    return ra->set == rb->set;
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
    RegionObject* r = GetRegion(rgn);
    return r && r->set.Contains(x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
    RegionObject* r = GetRegion(rgn);
    if (!r || !rect) return FALSE;
    Region overlap(Normalized(rect->left, rect->top, rect->right, rect->bottom));
    overlap &= r->set;
    return !overlap.Empty();
}

int GetRgnBox(HRGN rgn, LPRECT rect) {
    RegionObject* r = GetRegion(rgn);
    if (!r || !rect) return ERROR;
    *rect = r->set.Bounds();
    return r->set.Complexity();
}

namespace gdi {

Region RegionOf(HRGN rgn) {
    const RegionObject* r = GetRegion(rgn);
    return r ? r->set : Region();
}

const Region& RegionIn(HRGN rgn) {
    static const Region kNone;
    const RegionObject* r = GetRegion(rgn);
    return r ? r->set : kNone;
}

HRGN CreateRegionHandle(Region region) { return AddRegion(std::move(region)); }

std::vector<RECT> RegionRects(HRGN rgn) {
    const RegionObject* r = GetRegion(rgn);
    return r ? r->set.Rects() : std::vector<RECT>();
}

}  // namespace gdi

// ---------------------------------------------------------------------------------------------------------
// Clipping

namespace {

int VisibleComplexity(DeviceContext& dc) {
    // A clip region that lies inside a visible area of one rectangle, and inside the bitmap, is all visible: its
    // complexity is its own, and the effective clip waits until something draws (a clip selected and then
    // moved is then worked out once).
    if (dc.clipDirty && dc.state.clip && dc.visible) {
        const Bitmap& target = *TargetOf(dc);
        if (dc.state.clip->Empty()) return NULLREGION;
        RECT bounds = dc.state.clip->Bounds();
        OffsetRect(&bounds, dc.state.clipShift.x, dc.state.clipShift.y);
        if (!target.Scaled() && bounds.left >= 0 && bounds.top >= 0 && bounds.right <= target.logicalWidth &&
            bounds.bottom <= target.logicalHeight && dc.visible->IsRectangleAround(bounds))
            return dc.state.clip->Complexity();
    }
    return LogicalClip(dc).Complexity();
}

// The DC keeps its clip region on the bitmap (moved by its origin); these take a region or rectangle of the
// DC's coordinates there.
Region OnBitmap(const DeviceContext& dc, const Region& r) { return r.Offset(dc.origin.x, dc.origin.y); }
RECT OnBitmap(const DeviceContext& dc, RECT rc) {
    OffsetRect(&rc, dc.origin.x, dc.origin.y);
    return rc;
}

Region CurrentClipOrEverything(DeviceContext& dc) {
    const std::optional<Region>& clip = SettledClip(dc.state);
    return clip ? *clip : Region(kEverything);
}

}  // namespace

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    RegionObject* r = GetRegion(rgn);
    if (!r) {
        // Only a copy of no region is meaningful: it removes the clip region.
        if (rgn || mode != RGN_COPY) return ERROR;
        dc->state.clip.reset();
        dc->state.clipShift = POINT{0, 0};
    } else if (mode == RGN_COPY) {
        // The one copy a selection makes, to be moved onto the bitmap when it is needed.
        dc->state.clip = r->set;
        dc->state.clipShift = dc->origin;
    } else {
        Region current = CurrentClipOrEverything(*dc);
        const Region other = OnBitmap(*dc, r->set);
        switch (mode) {
            case RGN_AND:
                current &= other;
                break;
            case RGN_OR:
                current |= other;
                break;
            case RGN_DIFF:
                current -= other;
                break;
            case RGN_XOR: {
                Region both = current;
                both &= other;
                current |= other;
                current -= both;
                break;
            }
        }
        dc->state.clip = std::move(current);
    }
    InvalidateClip(*dc);
    return VisibleComplexity(*dc);
}

int SelectClipRgn(HDC hdc, HRGN rgn) { return ExtSelectClipRgn(hdc, rgn, RGN_COPY); }

int OffsetClipRgn(HDC hdc, int dx, int dy) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return ERROR;
    if (dc->state.clip) dc->state.clipShift.x += dx, dc->state.clipShift.y += dy;
    InvalidateClip(*dc);
    return VisibleComplexity(*dc);
}

int GetClipBox(HDC hdc, LPRECT rect) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc || !rect) return ERROR;
    const Region& clip = LogicalClip(*dc);
    *rect = clip.Bounds();
    if (!clip.Empty()) OffsetRect(rect, -dc->origin.x, -dc->origin.y);
    return clip.Complexity();
}

int GetClipRgn(HDC hdc, HRGN rgn) {
    DeviceContext* dc = DeviceContextOf(hdc);
    RegionObject* r = GetRegion(rgn);
    if (!dc || !r) return -1;
    const std::optional<Region>& clip = SettledClip(dc->state);
    if (!clip) return 0;
    r->set = *clip;
    r->set.Translate(-dc->origin.x, -dc->origin.y);
    return 1;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return ERROR;
    Region current = CurrentClipOrEverything(*dc);
    current &= OnBitmap(*dc, Normalized(left, top, right, bottom));
    dc->state.clip = std::move(current);
    InvalidateClip(*dc);
    return VisibleComplexity(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return ERROR;
    Region current = CurrentClipOrEverything(*dc);
    current -= Region(OnBitmap(*dc, Normalized(left, top, right, bottom)));
    dc->state.clip = std::move(current);
    InvalidateClip(*dc);
    return VisibleComplexity(*dc);
}

BOOL PtVisible(HDC hdc, int x, int y) {
    DeviceContext* dc = DeviceContextOf(hdc);
    if (!dc) return FALSE;
    return LogicalClip(*dc).Contains(x + dc->origin.x, y + dc->origin.y);
}
