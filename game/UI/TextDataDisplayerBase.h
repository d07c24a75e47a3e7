#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/Localization.h"

namespace Sparkwell::UI {

// Keeps the label on its object filled from a format and game values while shown, refreshed on
// every player-data change. TValues is the value enumeration; GetValue gives a value's text.
// The fields are read when the object is shown: set them before (inside a template build, or on
// an inactive object). A displayer shown with no values keeps the text it was built with.
template <class TValues>
class TextDataDisplayerBase : public engine::Behaviour {
public:
    bool updateOnPlayerDataChanges = true;
    std::vector<TValues> values;
    std::string formattingText;
    // When set, the format is this text of the localisation table.
    std::string localizerId;
    engine::Ref<engine::Text> _textComponent;

    virtual std::string GetValue(TValues value) = 0;

    void SetText(const std::string& text) {
        if (!_textComponent) _textComponent = gameObject()->template GetComponent<engine::Text>();
        if (_textComponent) _textComponent->text = text;
    }

    void DataChanged() {
        if (!updateOnPlayerDataChanges) return;
        if (!localizerId.empty())
            if (auto* loc = Data::Localization::Instance()) formattingText = loc->GetString(localizerId);
        if (formattingText.empty()) {
            SetText(values.empty() ? std::string() : GetValue(values[0]));
        } else if (values.empty()) {
            SetText(formattingText);
        } else {
            std::vector<std::string> params;
            params.reserve(values.size());
            for (TValues v : values) params.push_back(GetValue(v));
            SetText(Data::Localization::Format(formattingText, params));
        }
    }

    void OnEnable() override {
        if (values.empty()) updateOnPlayerDataChanges = false;
        _data = &Data::GameDataBase::PlayerData();
        _token = _data->OnValueChanged.Subscribe([this] { DataChanged(); });
        DataChanged();
    }
    void OnDisable() override {
        // The record may have been reloaded meanwhile (tests); only the one subscribed to is told.
        if (_data && _data == &Data::GameDataBase::PlayerData()) _data->OnValueChanged.Unsubscribe(_token);
        _data = nullptr;
    }

private:
    Data::PlayerData* _data = nullptr;
    int _token = 0;
};

}  // namespace Sparkwell::UI
