// Anchor unit of the device-link library.
namespace quavix
{
int deviceLibraryAnchor() noexcept { return 0; }
} // namespace quavix
