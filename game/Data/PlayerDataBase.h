#pragma once
#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/PreferenceStore.h"

namespace Sparkwell::Data {

// The stored player record's common half: integer values by enumeration, the save request and
// the change event. TRecord writes itself with ToJsonText().
template <class TValues, class TRecord>
class PlayerDataBase {
public:
    // Preference key of the stored document.
    static inline const std::string filePath = "userData.dat";

    std::map<TValues, int> values;
    bool saveQueued = false;
    engine::Event<> OnValueChanged;

    // The stored value; a missing one is first stored as `def`.
    int GetValue(TValues type, int def) { return values.try_emplace(type, def).first->second; }
    void SetValue(TValues type, int value) {
        values[type] = value;
        QueueSaveData();
        OnValueChanged.Invoke();
    }
    void QueueSaveData() { saveQueued = true; }
    void SaveQueued() {
        if (saveQueued) SaveData();
        saveQueued = false;
    }
    void SaveData() {
        StoreData();
        engine::PreferenceStore::Save();
    }
    // Puts the document in the store without writing the store to disk (a caller writing several
    // documents in one save).
    void StoreData() {
        engine::PreferenceStore::SetString(filePath, static_cast<const TRecord&>(*this).ToJsonText());
    }
    void ValueWasUpdated() { OnValueChanged.Invoke(); }

    static TRecord GetDefault() { return TRecord(); }
};

}  // namespace Sparkwell::Data
