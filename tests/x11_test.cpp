// The Linux front-end's own X11 pieces against a real X server (run by x11_run.sh
// under an Xvfb of its own): nested error traps, and the preview's picture after it
// is sized more than once.
#include <gtest/gtest.h>

#include "platform/qt/x11_preview.h"
#include "platform/qt/x11_windows.h"

// Xlib last: its macros (None, Bool, ...) break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace quorla {
namespace {

class X11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    d = XOpenDisplay(nullptr);
    if (!d) GTEST_SKIP() << "no X display";
  }
  void TearDown() override {
    if (d) XCloseDisplay(d);
  }
  // A request that fails: the attributes of a window that does not exist.
  void FailOneRequest() {
    XWindowAttributes a;
    XGetWindowAttributes(d, 0x1fffffffu, &a);
  }
  ::Display* d = nullptr;
};

TEST_F(X11Test, AnInnerTrapLeavesTheOuterTrapsFailureStanding) {
  x11::ErrorTrap outer(d);
  FailOneRequest();
  {
    x11::ErrorTrap inner(d);
    EXPECT_FALSE(inner.Failed()) << "nothing failed since the inner trap began";
  }
  EXPECT_TRUE(outer.Failed());
  {
    x11::ErrorTrap inner(d);
    FailOneRequest();
    EXPECT_TRUE(inner.Failed());
  }
  EXPECT_TRUE(outer.Failed());
}

TEST_F(X11Test, ATrapSeesNoFailureFromBeforeItBegan) {
  {
    x11::ErrorTrap first(d);
    FailOneRequest();
    EXPECT_TRUE(first.Failed());
  }
  x11::ErrorTrap second(d);
  EXPECT_FALSE(second.Failed());
}

// The picture is sized twice (the second time larger) before it is drawn: what the
// server shows must be the second image, all of it.
TEST_F(X11Test, PreviewShowsItsImageAfterASecondMove) {
  const Window host = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 200, 150, 0, 0, 0);
  XSelectInput(d, host, StructureNotifyMask);
  XMapWindow(d, host);
  for (XEvent e; XNextEvent(d, &e), e.type != MapNotify;) {
  }
  X11Preview preview;
  preview.CreateWindows();
  preview.PutPictureInHost(host);
  preview.PlacePicture(40, 30);
  preview.RefreshPicture();
  preview.PlacePicture(160, 120);
  Surface& image = preview.PictureImage();
  ASSERT_EQ(image.Width(), 160);
  Fill(image, 0, 0, 160, 120, Rop::Blackness);
  BitBlt(image, 100, 80, 20, 10, nullptr, 0, 0, Rop::Whiteness);
  preview.RefreshPicture();

  // The picture is the host's only child.
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  XQueryTree(d, host, &root, &parent, &children, &n);
  ASSERT_EQ(n, 1u);
  const Window picture = children[0];
  XFree(children);
  XImage* shown = XGetImage(d, picture, 0, 0, 160, 120, AllPlanes, ZPixmap);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(XGetPixel(shown, 110, 85) & 0xFFFFFF, 0xFFFFFFu) << "drawn beyond the first size";
  EXPECT_EQ(XGetPixel(shown, 10, 10) & 0xFFFFFF, 0u);
  EXPECT_EQ(XGetPixel(shown, 150, 110) & 0xFFFFFF, 0u);
  XDestroyImage(shown);
  preview.DestroyWindows();
  XDestroyWindow(d, host);
}

}  // namespace
}  // namespace quorla
