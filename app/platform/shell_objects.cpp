#include "app/platform/shell_objects.hpp"

#include <propvarutil.h>
#include <shlobj.h>

#include "app/platform/pictures.hpp"
#include "app/platform/png.hpp"
#include "base/scope_exit.hpp"
#include "base/utf8.hpp"
#include "base/wide.hpp"

namespace quillet {
namespace {

/// PKEY_Link_TargetParsingPath, which MinGW lacks.
constexpr PROPERTYKEY kLinkTarget{{0xB9B4B3FC, 0x2B51, 0x4A42, {0xB5, 0xD8, 0x32, 0x41, 0x46, 0xAF, 0xCF, 0x25}}, 2};

constexpr std::uint64_t kMaxIconPixels = 1'000'000;

/// The outcome of a call that returned `status` and filled `text`; nothing for an empty or broken text.
std::optional<std::string> take_co_string(HRESULT status, const CoString& text) {
    if (FAILED(status) || !text) return std::nullopt;
    std::string taken = narrow(text.get());
    if (taken.empty() || !is_valid_utf8(taken)) return std::nullopt;
    return taken;
}

}  // namespace

std::optional<std::string> property_text(const ComPtr<IPropertyStore>& store, const PROPERTYKEY& key) {
    PROPVARIANT value{};
    if (!store || FAILED(store->GetValue(key, &value))) return std::nullopt;
    const ScopeExit clear([&] { PropVariantClear(&value); });
    CoString text;
    return take_co_string(PropVariantToStringAlloc(value, text.put()), text);
}

ComPtr<IShellItem2> shell_item(std::string_view parsing_name) {
    ComPtr<IShellItem2> item;
    if (FAILED(SHCreateItemFromParsingName(widen(parsing_name).c_str(), nullptr, __uuidof(IShellItem2),
                                           item.put_void()))) {
        return nullptr;
    }
    return item;
}

ComPtr<IShellItem2> apps_folder_item(std::string_view app_id) {
    ComPtr<IShellItem2> item;
    if (app_id.empty() ||
        FAILED(SHCreateItemInKnownFolder(FOLDERID_AppsFolder, KF_FLAG_DONT_VERIFY, widen(app_id).c_str(),
                                         __uuidof(IShellItem2), item.put_void()))) {
        return nullptr;
    }
    return item;
}

std::optional<std::string> shell_item_name(IShellItem& item, SIGDN form) {
    CoString name;
    return take_co_string(item.GetDisplayName(form, name.put()), name);
}

std::optional<std::string> shell_item_target(const ComPtr<IShellItem2>& item) {
    if (!item) return std::nullopt;
    CoString path;
    return take_co_string(item->GetString(kLinkTarget, path.put()), path);
}

std::optional<Pixels> shell_item_pixels(const ComPtr<IShellItem2>& item, SIZE size, SIIGBF flags,
                                        std::uint64_t max_pixels) {
    const auto factory = item.as<IShellItemImageFactory>();
    UniqueBitmap bitmap;
    if (!factory || FAILED(factory->GetImage(size, flags, bitmap.put()))) return std::nullopt;
    std::optional<Pixels> pixels = bitmap_pixels(bitmap.get(), max_pixels);
    // A bitmap that nothing was drawn on would come out as a black box.
    if (!pixels || pixels->bytes.find_first_not_of('\0') == std::string::npos) return std::nullopt;
    bgra_to_rgba(*pixels, true);
    return pixels;
}

std::optional<std::string> shell_item_icon(const ComPtr<IShellItem2>& item, int size) {
    const std::optional<Pixels> pixels = shell_item_pixels(item, {size, size}, SIIGBF_ICONONLY, kMaxIconPixels);
    return pixels ? png_data_url(shrink_rgba(*pixels, size, size)) : std::nullopt;
}

}  // namespace quillet
