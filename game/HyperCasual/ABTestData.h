#pragma once
#include <string>
#include <vector>

namespace HyperCasual {

// One A/B test: its key (also the prefix of its preference keys) and the groups that mean
// something to the game. The group, the state and the remove-users mark persist, each written
// with an immediate save.
struct ABTestData {
    std::string test_key;
    std::vector<std::string> validResponses;

    std::string Group() const;
    void Group(const std::string& v);
    std::string State() const;
    void State(const std::string& v);
    bool DidSendRemoveUsers() const;
    void DidSendRemoveUsers(bool v);
    bool IsValidGroup(const std::string& group) const;
};

}  // namespace HyperCasual
