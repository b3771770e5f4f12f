// The MDI child's "Favoritos" button: the text that posts the window to the desktop program's
// favourites panel, its icon file under the program folder's "Dashboard\Iconos", and the bitmap
// helpers the icon is made with.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace desktop {

class TMdiChild;

// The icon file of an option's image: folder + "Dashboard\Iconos\" + image + ".bmp"; a missing
// file of an empty image is "sysfavor.bmp" there.
std::string FavouriteIconPath(const std::string& cFolder, const std::string& cImage,
                              const std::function<bool(const std::string&)>& exists);
// The entry's text: trimmed title | icon path | action with its double quotes made single.
std::string FavouriteText(const std::string& cTitle, const std::string& cIconPath,
                          const std::string& cAction);
// Adds the button to the child's bar when it has one, the 2010 look is on, its client is not a
// listing window and an option is current; true when added.
bool AddFavouriteButton(TMdiChild& oChild);

// SAVEBITMAP: writes the bitmap resource as a .bmp file; false after "No se pudo crear el
// bitmap".
bool SAVEBITMAP(const std::string& cResource, const std::string& cFile);
// Writes the bitmap as a 24-bit .bmp file; false when it cannot.
bool WriteBitmapFile(HBITMAP hBitmap, const std::string& cFile);
// GETBITMAPSIZE: a new nWidth x nHeight bitmap (16 x 16 when 0) on magenta with the source drawn
// over it, its top-left colour transparent; the source is deleted. nullptr without a source.
HBITMAP GETBITMAPSIZE(HBITMAP hBmp, int nWidth = 16, int nHeight = 16);
// SYSFAVOUR: the generic 32 x 32, 32-bit favourite glyph (a gold star on transparent).
HBITMAP SYSFAVOUR();

}  // namespace desktop
