#include "app/host/assets.hpp"
#include "embedded/page.hpp"

namespace quillet::host {

Assets embedded_assets() {
    return Assets(embedded::page());
}

}  // namespace quillet::host
