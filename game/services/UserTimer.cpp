#include "game/services/UserTimer.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr const char* kName = "org.freedesktop.systemd1";
constexpr const char* kPath = "/org/freedesktop/systemd1";
constexpr const char* kManager = "org.freedesktop.systemd1.Manager";
constexpr int kTimeoutMs = 5000;

struct Unref {
  void operator()(gpointer p) const { g_object_unref(p); }
};
using Connection = std::unique_ptr<GDBusConnection, Unref>;

// The session bus named by the environment or at its usual place; never one started on
// demand (GLib would launch a bus daemon for a process that has none).
std::string sessionAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return address;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const auto socket = std::filesystem::path(runtime) / "bus";
    std::error_code ec;
    if (std::filesystem::exists(socket, ec)) return "unix:path=" + socket.string();
  }
  return {};
}

std::string take(GError* error) {
  std::string out = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return out;
}

class Manager {
 public:
  UserTimer::Result connect() {
    const std::string address = sessionAddress();
    if (address.empty()) return {false, "no session bus"};
    GError* error = nullptr;
    connection_.reset(g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error));
    if (!connection_) return {false, take(error)};
    return {true, {}};
  }

  // Calls one method of the manager; the reply is not needed.
  UserTimer::Result call(const char* method, GVariant* args) {
    GError* error = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(connection_.get(), kName, kPath, kManager, method, args,
                                    nullptr, G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, &error);
    if (!reply) return {false, take(error)};
    g_variant_unref(reply);
    return {true, {}};
  }

 private:
  Connection connection_;
};

GVariant* unitList(const std::string& unit) {
  const gchar* units[] = {unit.c_str(), nullptr};
  return g_variant_new_strv(units, 1);
}

}  // namespace

UserTimer::Result UserTimer::enable(const std::string& unit) {
  Manager manager;
  if (auto r = manager.connect(); !r.done) return r;
  // EnableUnitFiles(files, runtime, force): the link in the player's own configuration.
  if (auto r =
          manager.call("EnableUnitFiles", g_variant_new("(@asbb)", unitList(unit), FALSE, FALSE));
      !r.done)
    return r;
  if (auto r = manager.call("Reload", nullptr); !r.done) return r;
  return manager.call("StartUnit", g_variant_new("(ss)", unit.c_str(), "replace"));
}

UserTimer::Result UserTimer::disable(const std::string& unit) {
  Manager manager;
  if (auto r = manager.connect(); !r.done) return r;
  // Stopped first; a unit that is not loaded (never started) cannot be, which is fine.
  const auto stopped = manager.call("StopUnit", g_variant_new("(ss)", unit.c_str(), "replace"));
  if (auto r = manager.call("DisableUnitFiles", g_variant_new("(@asb)", unitList(unit), FALSE));
      !r.done)
    return r;
  if (auto r = manager.call("Reload", nullptr); !r.done) return r;
  (void)stopped;
  return {true, {}};
}
