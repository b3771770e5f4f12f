// kit::TActiveX: a child window hosting an ActiveX object created by its ProgID, through the
// system's ATL host window class ("AtlAxWin" of atl.dll). When the host or the object cannot be
// made (no ATL, an object not registered) the window stays an empty area, or there is none.
#pragma once

#include <windows.h>

#include <string>

namespace kit {

// The ATL host window class; true when it is registered (atl.dll loaded and initialised).
inline constexpr const char* kActiveXHostClass = "AtlAxWin";
bool ActiveXHostReady();
// Calls a method by name with one text argument on the object hosted by an ATL host window;
// false when there is no object or it refused the call.
bool ActiveXDo(HWND hHost, const std::string& cMethod, const std::string& cArgument);

class TActiveX {
 public:
  // Creates the host as a visible child of hParent at the rectangle (parent client pixels).
  TActiveX(HWND hParent, int nId, const RECT& rect, const std::string& cProgId);
  ~TActiveX();
  TActiveX(const TActiveX&) = delete;
  TActiveX& operator=(const TActiveX&) = delete;

  // The host window; nullptr when the ATL host class is not available.
  HWND hWnd() const { return hWnd_; }
  const std::string& cProgId() const { return cProgId_; }
  // True when the host holds a created object.
  bool HasObject() const;
  // Calls a method of the object by name with one text argument; false when there is no object
  // or it refused the call.
  bool Do(const std::string& cMethod, const std::string& cArgument) const;

 private:
  HWND hWnd_ = nullptr;
  std::string cProgId_;
  bool comEntered_ = false;  // this object entered COM on the thread (left when it goes)
};

}  // namespace kit
