/*
 * Keeps at most one reminder, in a JSON file or, when the path is empty, in memory. send() joins
 * the request with its registered channel and store() replaces whatever was kept. Cancelling a
 * file is deferred: cancelAll() raises cancelPending_, which hides the file from pending() at
 * once, and finishCancel() deletes it at the next input() or on destruction, unless a successful
 * store() has cleared the flag by then.
 */
#include "game/services/ReminderStore.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/settings/AtomicFile.h"

namespace {

using Json = nlohmann::json;
using Clock = NotificationService::Clock;

// The keys here must match those fromJson() reads.
Json toJson(const ReminderStore::Pending& p) {
  const auto& c = p.channel;
  const auto& r = p.request;
  Json j{{"channel",
          {{"id", c.id},
           {"name", c.name},
           {"description", c.description},
           {"importance", c.importance},
           {"canBypassDnd", c.canBypassDnd},
           {"canShowBadge", c.canShowBadge},
           {"enableLights", c.enableLights},
           {"enableVibration", c.enableVibration},
           {"lockScreenVisibility", c.lockScreenVisibility}}},
         {"title", r.title},
         {"text", r.text},
         {"smallIcon", r.smallIcon},
         {"largeIcon", r.largeIcon},
         // Whole seconds since 1970 (UTC).
         {"fireTime",
          std::chrono::duration_cast<std::chrono::seconds>(r.fireTime.time_since_epoch()).count()},
         {"repeatSeconds", r.repeatInterval.count()}};
  // Written only when set, so a missing key reads back as a reminder that is not on screen.
  if (p.shownId) j["shownId"] = *p.shownId;
  return j;
}

// Channel id, title, text and fireTime are required: at() throws without them, and pending() turns
// that into no reminder. Other fields fall back to defaults, so a file lacking them still loads.
std::optional<ReminderStore::Pending> fromJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  ReminderStore::Pending p;
  const Json& c = j.at("channel");
  p.channel.id = c.at("id").get<std::string>();
  p.channel.name = c.value("name", "");
  p.channel.description = c.value("description", "");
  p.channel.importance = c.value("importance", 3);
  p.channel.canBypassDnd = c.value("canBypassDnd", false);
  p.channel.canShowBadge = c.value("canShowBadge", false);
  p.channel.enableLights = c.value("enableLights", false);
  p.channel.enableVibration = c.value("enableVibration", false);
  p.channel.lockScreenVisibility = c.value("lockScreenVisibility", 0);
  p.request.title = j.at("title").get<std::string>();
  p.request.text = j.at("text").get<std::string>();
  p.request.smallIcon = j.value("smallIcon", "");
  p.request.largeIcon = j.value("largeIcon", "");
  // Sub-second precision is lost in the file, so a stored time reads back up to a second earlier.
  p.request.fireTime =
      Clock::time_point(std::chrono::seconds(j.at("fireTime").get<std::int64_t>()));
  p.request.repeatInterval = std::chrono::seconds(j.value("repeatSeconds", std::int64_t{0}));
  if (j.contains("shownId")) p.shownId = j.at("shownId").get<std::uint32_t>();
  return p;
}

}  // namespace

ReminderStore::ReminderStore(std::filesystem::path file, ClockFn clock, CloseShown closeShown)
    : file_(std::move(file)), clock_(std::move(clock)), closeShown_(std::move(closeShown)) {}

std::filesystem::path ReminderStore::fileIn(const std::filesystem::path& dataDir) {
  return dataDir / "reminder.json";
}

std::optional<ReminderStore::Pending> ReminderStore::pending() const {
  // Tested before cancelPending_, because store() in memory mode returns without clearing that
  // flag; the other order would hide a reminder sent after a cancel.
  if (file_.empty()) return memory_;
  if (cancelPending_) return std::nullopt;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  try {
    return fromJson(Json::parse(text.str()));
  } catch (const std::exception&) {
    // A damaged file holds no reminder; the next send writes a whole one.
    return std::nullopt;
  }
}

bool ReminderStore::store(const Pending& p, std::string* why) {
  if (file_.empty()) {
    memory_ = p;
    return true;
  }
  const auto error = engine::writeFileAtomically(file_, toJson(p).dump(2) + "\n");
  if (error && why) *why = *error;
  // Cleared only once the new file is in place. After a failed write the cancel still stands, and
  // the old file is removed as planned.
  if (!error) cancelPending_ = false;
  return !error;
}

void ReminderStore::cancelAll() {
  // Read before memory_ and the flag change, since both affect what pending() returns. A second
  // cancel in the same frame finds nothing here, which is why the flag below is or-ed with its old
  // value.
  const auto old = pending();
  // One that the desktop shows already goes too.
  if (old && old->shownId && closeShown_) closeShown_(*old->shownId);
  memory_.reset();
  // The file goes at the next frame unless a send replaces it first, in one rename: so a
  // cancel and the send after it never leave the player without a reminder.
  cancelPending_ = cancelPending_ || old.has_value();
}

void ReminderStore::input(engine::World&) {
  finishCancel();
}

ReminderStore::~ReminderStore() {
  finishCancel();
}

// Shared by input() and the destructor, so a cancel made just before shutdown still takes effect.
// The error code keeps a failed removal from throwing, which matters in a destructor.
void ReminderStore::finishCancel() {
  if (!cancelPending_) return;
  cancelPending_ = false;
  std::error_code ec;
  if (!file_.empty()) std::filesystem::remove(file_, ec);
}

void ReminderStore::registerChannel(const NotificationChannel& channel) {
  channel_ = channel;
}

void ReminderStore::send(const LocalNotificationRequest& notification,
                         const std::string& channelId) {
  // Starts without a shownId, so the new reminder is not tied to a notification already on the
  // desktop.
  Pending p;
  // Only the last registered channel is remembered. For another id the reminder gets a channel
  // with that id and default settings, such as importance 3.
  if (channel_ && channel_->id == channelId)
    p.channel = *channel_;
  else
    p.channel.id = channelId;
  p.request = notification;
  store(p);
}
