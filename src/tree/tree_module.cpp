// Anchor unit of the value-tree schema library.
namespace vt_struct
{
int treeLibraryAnchor() noexcept { return 0; }
} // namespace vt_struct
