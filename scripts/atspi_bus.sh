# An AT-SPI bus of a test's own, for a screen reader's view of the window: a fresh session bus
# with the accessibility bus on it and accessibility switched on. Sourced after xvfb.sh (for
# poll_until); the processes it starts go into the caller's pids array.
# Usage: start_atspi_bus folder name   (folder: where the bus's address and pid files go; name:
# the test's, for the failure message)

atspi_bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1
}

start_atspi_bus() {
  local folder=$1 name=$2
  dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$folder/address" 4>"$folder/pid"
  pids+=("$(cat "$folder/pid")")
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$folder/address")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  pids+=($!)
  poll_until 10 0.1 atspi_bus_up || { echo "$name: the AT-SPI bus did not start" >&2; return 1; }
  dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true
}
