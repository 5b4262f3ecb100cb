#include "platform/config.h"
#include "platform/services.h"

namespace tr {

// Only these addresses are ever opened: they come from the build, never from
// data or input.
std::string_view pageAddress(Page p) {
    switch (p) {
        case Page::StoreFree: return config::kUrlStoreFree;
        case Page::StoreAdFree: return config::kUrlStoreAdFree;
        case Page::Licence: return config::kUrlLicence;
        case Page::SocialA: return config::kUrlSocialA;
        case Page::SocialB: return config::kUrlSocialB;
    }
    return config::kUrlStoreFree;
}

}  // namespace tr
