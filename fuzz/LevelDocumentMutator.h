#pragma once
// A structure-aware mutator of level documents: it edits the JSON tree (extreme numbers, degenerate
// shapes, many parts, missing or mistyped keys) so that most mutants still parse and reach the game.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "game/Game/LevelLimits.h"

namespace fuzz {

class LevelDocumentMutator {
public:
    explicit LevelDocumentMutator(unsigned seed) : rng_(seed) {}

    // Mutates the document in place; false when it found nothing to change.
    bool Mutate(nlohmann::ordered_json& doc) {
        nodes_.clear();
        Collect(doc);
        if (nodes_.empty()) return false;
        switch (Pick(8)) {
            case 0:
            case 1:
                return ExtremeNumber();
            case 2:
                return DegenerateArray();
            case 3:
                return ManyParts();
            case 4:
                return DropOrRetype();
            case 5:
                return ExtremeNumber() && ExtremeNumber() && ExtremeNumber();
            case 6:
                return ScaleAll(doc);
            default:
                return DegenerateArray() || ExtremeNumber();
        }
    }

private:
    using Json = nlohmann::ordered_json;

    size_t Pick(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }

    // How many entries a growing mutation adds to an array of `have`: mostly a few, now and then
    // hundreds, or just enough to land on the limit or one past it. A mutant of hundreds of blocks takes
    // seconds to build and play under the sanitizers, and once in the corpus every mutant of it does too.
    size_t Copies(size_t limit, size_t have) {
        switch (Pick(16)) {
            case 0:
                return 10 + Pick(limit);
            case 1:
                return have < limit ? limit - have + Pick(2) : 1;
            default:
                return 1 + Pick(8);
        }
    }

    void Collect(Json& j) {
        nodes_.push_back(&j);
        if (j.is_object() || j.is_array())
            for (auto& child : j) Collect(child);
    }

    template <class Pred>
    Json* Any(Pred&& pred) {
        std::vector<Json*> hits;
        for (Json* n : nodes_)
            if (pred(*n)) hits.push_back(n);
        return hits.empty() ? nullptr : hits[Pick(hits.size())];
    }

    bool ExtremeNumber() {
        static const double kValues[] = {
            0,       -0.0,   1e-45,      1e-7,          -1e-7,        0.5,
            1,       -1,     255,        256,           1e4,          -1e4,
            1e4 + 1, 1e7,    -1e7,       1e9,           3.4e38,       -3.4e38,
            1e300,   -1e300, 2147483647, -2147483648.0, 4294967296.0, 9.007199254740993e15,
            1e-300};
        Json* n = Any([](const Json& j) { return j.is_number(); });
        if (!n) return false;
        const double v = kValues[Pick(sizeof kValues / sizeof kValues[0])];
        if (Pick(3) == 0 && n->is_number_integer())
            *n = static_cast<int64_t>(v > 9e18 || v < -9e18 ? 0 : v);
        else
            *n = v;
        return true;
    }

    // An array of points (or any array) made degenerate: one point repeated, collinear, reversed,
    // cut to fewer than three, or repeated many times over.
    bool DegenerateArray() {
        Json* a = Any([](const Json& j) { return j.is_array() && !j.empty(); });
        if (!a) return false;
        Json first = (*a)[0];
        switch (Pick(6)) {
            case 0:
                for (auto& e : *a) e = first;
                break;
            case 1: {
                double i = 0;
                for (auto& e : *a)
                    if (e.is_object() && e.contains("x") && e.contains("y"))
                        e["x"] = i, e["y"] = 2 * i, i += 1;
                break;
            }
            case 2: {
                Json r = Json::array();
                for (auto it = a->rbegin(); it != a->rend(); ++it) r.push_back(*it);
                *a = r;
                break;
            }
            case 3:
                while (a->size() > Pick(3)) a->erase(a->size() - 1);
                break;
            case 4: {
                const Json copy = *a;
                const size_t more = Copies(Sparkwell::Game::LevelLimits::kMaxPolygonPoints, a->size());
                for (size_t i = 0; i < more; ++i) a->push_back(copy[i % copy.size()]);
                break;
            }
            default:
                // A star: alternate far and near copies of the first point.
                if (!first.is_object() || !first.contains("x") || !first["x"].is_number()) return false;
                for (size_t i = 0; i < a->size(); ++i) {
                    const double ang =
                        6.283185307179586 * static_cast<double>(i) / static_cast<double>(a->size());
                    const double r = i % 2 ? 0.01 : 50;
                    (*a)[i] = Json{{"x", r * std::cos(ang)}, {"y", r * std::sin(ang)}};
                }
        }
        return true;
    }

    // Many blocks, walls or stars: copies of one entry, moved a little each.
    bool ManyParts() {
        Json* a = Any([](const Json& j) { return j.is_array() && !j.empty() && j[0].is_object(); });
        if (!a) return false;
        const Json one = (*a)[Pick(a->size())];
        const size_t count = Copies(Sparkwell::Game::LevelLimits::kMaxBlocks, a->size());
        for (size_t i = 0; i < count; ++i) {
            Json c = one;
            if (c.contains("position") && c["position"].is_object()) {
                c["position"]["x"] = static_cast<double>(i % 20) * 3.0;
                c["position"]["y"] = static_cast<double>(i / 20) * 3.0;
            }
            a->push_back(std::move(c));
        }
        return true;
    }

    bool DropOrRetype() {
        Json* o = Any([](const Json& j) { return j.is_object() && !j.empty(); });
        if (!o) return false;
        auto it = o->begin();
        std::advance(it, static_cast<long>(Pick(o->size())));
        switch (Pick(4)) {
            case 0:
                o->erase(it.key());
                break;
            case 1:
                it.value() = nullptr;
                break;
            case 2:
                it.value() = "x";
                break;
            default:
                it.value() = Json::array();
        }
        return true;
    }

    // Every number times one factor: a level far from the origin, or shrunk below the slop.
    bool ScaleAll(Json& doc) {
        static const double kFactors[] = {1e-4, 1e-2, 10, 1e3, 1e6, -1};
        const double f = kFactors[Pick(sizeof kFactors / sizeof kFactors[0])];
        for (Json* n : nodes_)
            if (n->is_number_float()) *n = n->get<double>() * f;
        (void)doc;
        return true;
    }

    std::mt19937 rng_;
    std::vector<Json*> nodes_;
};

}  // namespace fuzz
