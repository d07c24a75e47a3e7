/*
 * Passes the privacy-option question on to the facade, answering false when there is none.
 */
#include "game/HyperCasual/ZarvoSupport/PrivacySettingsManager.h"

#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"

namespace HyperCasual::ZarvoSupport {

bool PrivacySettingsManager::ShouldShowPrivacyPolicyOption() const {
    // Instance() alone could create a facade just to answer a query.
    ZarvoWrapper* w = ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr;
    return w && w->ShouldShowPrivacyPolicyOption();
}

}  // namespace HyperCasual::ZarvoSupport
