/*
 * Draws a record's fields as ImGui widgets and writes accepted changes back into that record.
 * Widget draws one row and proposes the new value as JSON; DrawRecord walks the rows section by
 * section, hands each proposal to Inspector::SetField and reports the key that changed or the
 * reason for a refusal. The Draw overloads share this one template path. g_editing is state shared
 * by the whole panel: DrawRecord clears it at the start of a pass and Widget sets it while a row
 * is held, so Editing() speaks of the record drawn last.
 */
#include "game/Editor/InspectorPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <cmath>

#include "game/Editor/Inspector.h"

namespace Sparkwell::Editor {

using nlohmann::json;

namespace {

bool g_editing = false;

json V2(float x, float y) { return json{{"x", x}, {"y", y}}; }

// The drag step follows the width of the range: 0..1 moves by 0.005 per pixel, -500..500 by 0.05.
// Equal bounds count as a narrow range.
float Speed(double lo, double hi) { return hi - lo > 10 ? 0.05f : 0.005f; }

// One row; true with `out` set when the person changed it.
template <class R>
bool Widget(const Inspector::Row<R>& row, json& out) {
    const Game::FieldDecl<R>& f = *row.decl;
    const json& v = row.value;
    const float lo = static_cast<float>(f.min), hi = static_cast<float>(f.max);
    // A field whose max does not exceed its min has no limits. The Int case then passes 0, 0,
    // which ImGui takes as "do not clamp".
    const bool ranged = f.max > f.min;
    bool changed = false;
    // The key scopes the widget's ImGui ID, so fields that share a label stay separate widgets.
    // The PopID at the end must be reached by every case, which is why they break and do not
    // return.
    ImGui::PushID(f.key);
    switch (f.type()) {
        case Game::FieldType::Bool: {
            bool b = v.get<bool>();
            if ((changed = ImGui::Checkbox(f.label, &b))) out = b;
            break;
        }
        case Game::FieldType::Int: {
            int i = v.get<int>();
            if ((changed = ImGui::DragInt(f.label, &i, 0.1f, ranged ? static_cast<int>(lo) : 0,
                                          ranged ? static_cast<int>(hi) : 0)))
                out = i;
            break;
        }
        case Game::FieldType::Float: {
            float x = v.is_number() ? v.get<float>() : 0;
            if ((changed = ImGui::DragFloat(f.label, &x, Speed(lo, hi), lo, hi, "%.3f"))) out = x;
            break;
        }
        case Game::FieldType::Text: {
            std::string s = v.is_string() ? v.get<std::string>() : std::string();
            if ((changed = ImGui::InputText(f.label, &s))) out = s;
            break;
        }
        case Game::FieldType::Vector2: {
            float xy[2] = {v["x"].get<float>(), v["y"].get<float>()};
            if ((changed = ImGui::DragFloat2(f.label, xy, Speed(lo, hi), lo, hi, "%.3f")))
                out = V2(xy[0], xy[1]);
            break;
        }
        case Game::FieldType::Vector3: {
            float xyz[3] = {v["x"].get<float>(), v["y"].get<float>(), v["z"].get<float>()};
            if ((changed = ImGui::DragFloat3(f.label, xyz, Speed(lo, hi), lo, hi, "%.3f")))
                out = json{{"x", xyz[0]}, {"y", xyz[1]}, {"z", xyz[2]}};
            break;
        }
        case Game::FieldType::Rotation: {
            Data::Quaternion q{v["x"].get<float>(), v["y"].get<float>(), v["z"].get<float>(),
                               v["w"].get<float>()};
            // The quaternion is edited as one angle about z. A change replaces all four components
            // with a rotation about z alone.
            float deg = q.ZDegrees();
            if ((changed = ImGui::DragFloat(f.label, &deg, 0.5f, -360, 360, "%.1f deg"))) {
                auto n = Data::Quaternion::FromZDegrees(deg);
                out = json{{"x", n.x}, {"y", n.y}, {"z", n.z}, {"w", n.w}};
            }
            break;
        }
        case Game::FieldType::Enum: {
            int i = v.get<int>();
            // names[0] belongs to the lowest value, so with min 1 the value 3 shows names[2]. A
            // value outside the range shows "?" and the array is not indexed.
            const char* current = i >= lo && i <= hi ? f.names[i - static_cast<int>(lo)] : "?";
            // BeginCombo only tells whether the list is open; the change comes from a Selectable.
            if (ImGui::BeginCombo(f.label, current)) {
                for (int k = static_cast<int>(lo); k <= static_cast<int>(hi); ++k) {
                    if (ImGui::Selectable(f.names[k - static_cast<int>(lo)], k == i)) {
                        out = k;
                        changed = true;
                    }
                }
                ImGui::EndCombo();
            }
            break;
        }
        case Game::FieldType::Points: {
            // All edits go to a copy, and `out` receives the whole list, never a single point.
            json pts = v;
            ImGui::Text("%s (%zu)", f.label, pts.size());
            int remove = -1;
            for (size_t k = 0; k < pts.size(); ++k) {
                ImGui::PushID(static_cast<int>(k));
                float xy[2] = {pts[k]["x"].get<float>(), pts[k]["y"].get<float>()};
                ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 30);
                if (ImGui::DragFloat2("##p", xy, 0.02f, -500, 500, "%.2f")) {
                    pts[k] = V2(xy[0], xy[1]);
                    changed = true;
                }
                ImGui::SameLine();
                // The removal waits until the loop is over, so the indices and the ImGui IDs of
                // the rows below stay valid in this frame.
                if (ImGui::SmallButton("x")) remove = static_cast<int>(k);
                ImGui::PopID();
            }
            if (remove >= 0) {
                pts.erase(static_cast<size_t>(remove));
                changed = true;
            }
            // A max of 0 or less means no upper limit; with max 8 the button disappears at eight
            // points.
            if ((f.max <= 0 || pts.size() < static_cast<size_t>(f.max)) && ImGui::SmallButton("+ point")) {
                // The new point lands 0.5 to the right of the last one; an empty list gets (0.5,
                // 0).
                json last = pts.empty() ? V2(0, 0) : pts.back();
                pts.push_back(V2(last["x"].get<float>() + 0.5f, last["y"].get<float>()));
                changed = true;
            }
            if (changed) out = pts;
            break;
        }
        case Game::FieldType::Spikes: {
            bool use = v["useSpikes"].get<bool>();
            float range[2] = {v["minRange"].get<float>(), v["maxRange"].get<float>()};
            bool a = ImGui::Checkbox(f.label, &use);
            ImGui::SameLine();
            ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
            bool b = ImGui::DragFloatRange2("##range", &range[0], &range[1], 0.005f, 0, 1, "%.2f", "%.2f");
            // Both widgets have run by now. Calling them inside the || would skip drawing the
            // range in the frame the checkbox is clicked.
            if ((changed = a || b))
                out = json{{"useSpikes", use}, {"maxRange", range[1]}, {"minRange", range[0]}};
            break;
        }
        case Game::FieldType::Records:
            ImGui::TextDisabled("%s: %zu", f.label, v.size());
            break;
    }
    // ImGui answers for the item submitted last, which for a Spikes row is the range, not the
    // checkbox.
    if (ImGui::IsItemActive()) g_editing = true;
    if (*f.help && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", f.help);
    ImGui::PopID();
    return changed;
}

template <class R>
bool DrawRecord(R& record, std::string& field, std::string& why) {
    bool changed = false;
    std::string group;
    bool open = true;
    g_editing = false;
    for (const auto& row : Inspector::Rows(record)) {
        // A header is drawn when the group name changes, so rows of one section must be neighbours
        // in the table. Rows with an empty group at the start get no header.
        if (group != row.decl->group) {
            group = row.decl->group;
            open = ImGui::CollapsingHeader(group.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        }
        if (!open) continue;
        json out;
        if (!Widget(row, out)) continue;
        std::string reason;
        // A refusal does not stop the pass; the rows after it are still drawn, and a later refusal
        // replaces `why`.
        if (Inspector::SetField(record, *row.decl, out, reason)) {
            changed = true;
            field = row.decl->key;
        } else {
            why = reason;
        }
    }
    return changed;
}

}  // namespace

bool InspectorPanel::Draw(Game::GameLevelData& r, std::string& f, std::string& w) {
    return DrawRecord(r, f, w);
}
bool InspectorPanel::Draw(Game::BlockData& r, std::string& f, std::string& w) { return DrawRecord(r, f, w); }
bool InspectorPanel::Draw(Game::WallData& r, std::string& f, std::string& w) { return DrawRecord(r, f, w); }
bool InspectorPanel::Draw(Game::ReviveZoneData& r, std::string& f, std::string& w) {
    return DrawRecord(r, f, w);
}
bool InspectorPanel::Editing() { return g_editing || ImGui::IsAnyItemActive(); }

}  // namespace Sparkwell::Editor
