# The still preview (/p) in a host window.
# Sourced by a runner that sets it too; set here so no helper below hides a status.
set -o pipefail

# The picture in a 152 x 112 host; the program ends when the host hides.
case_preview() {
  start_preview 152 112
  # Wine shows no child window of another process on screen, so the pixels are
  # checked in-process (the frontend case); here the picture's place in the host.
  check "the picture is a child of the host, 152 x 112 and visible" \
    test "$(h child "$host" QuorlaPic)" = "0 0 152 112 visible"
  check "the preview waits while the host is visible" running "$qpid"
  h hide "$host"
  check "the preview ends when the host hides" ends "$qpid"
  launch /p 12345
  check "a handle that names no window ends at once" ends "$qpid"
}
