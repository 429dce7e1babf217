// The device-side layout model is standard C++ only; this unit keeps the
// library non-empty while its records are added file by file.
namespace data_structure
{
int modelLibraryAnchor() noexcept { return 0; }
} // namespace data_structure
