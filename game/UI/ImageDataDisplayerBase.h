#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/Data/GameDataBase.h"

namespace Sparkwell::UI {

// Keeps the image on its object in step with a game value while shown, refreshed on every
// player-data change. TData is the data enumeration.
template <class TData>
class ImageDataDisplayerBase : public engine::Behaviour {
public:
    TData data{};
    engine::Ref<engine::Image> _image;

    virtual std::shared_ptr<engine::Sprite> GetSprite() = 0;
    virtual void SetupImageSettings() = 0;

    virtual void OnDataChanged() {
        if (!image()) return;
        image()->sprite = GetSprite();
        SetupImageSettings();
    }

    void OnEnable() override {
        _data = &Data::GameDataBase::PlayerData();
        _token = _data->OnValueChanged.Subscribe([this] { OnDataChanged(); });
        OnDataChanged();
    }
    void OnDisable() override {
        if (_data && _data == &Data::GameDataBase::PlayerData()) _data->OnValueChanged.Unsubscribe(_token);
        _data = nullptr;
    }

protected:
    engine::Image* image() {
        if (!_image) _image = gameObject()->template GetComponent<engine::Image>();
        return _image.get();
    }

private:
    Data::PlayerData* _data = nullptr;
    int _token = 0;
};

}  // namespace Sparkwell::UI
