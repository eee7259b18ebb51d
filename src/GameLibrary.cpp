// Anchors moravels_game while its folders fill in.
namespace moravels {
int gameLibraryAnchor() { return 0; }
}  // namespace moravels
