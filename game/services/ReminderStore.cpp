/*
 * Keeps one pending reminder as JSON on disk, or in memory when the path is empty. send builds the
 * reminder and store replaces the file with it; with a file, pending keeps no copy but reads it
 * again and lets parse decide whether it counts. cancelAll only raises cancelPending_, which hides
 * the reminder on file until a send settles the flag, or input or the destructor removes the file.
 */
#include "game/services/ReminderStore.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/settings/AtomicFile.h"
#include "engine/settings/RegularFile.h"

namespace {

using Json = nlohmann::json;
using Clock = NotificationService::Clock;

// fromJson reads these same keys back, so a key renamed here must be renamed there too.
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
  if (p.shownId) j["shownId"] = *p.shownId;
  return j;
}

// Bounds are checked before a number becomes a time, so no conversion can wrap.
std::optional<ReminderStore::Pending> fromJson(const Json& j, std::string& why) {
  if (!j.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  ReminderStore::Pending p;
  // at() throws when its key is missing while value() falls back to a default, so the channel's
  // id, the title, the text and the fire time are required. parse turns the throw into a reason.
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
  for (const auto* icon : {&p.request.smallIcon, &p.request.largeIcon}) {
    if (icon->empty() || ReminderStore::isOwnIcon(*icon)) continue;
    why = "icon \"" + *icon + "\" is not one of the game's";
    return std::nullopt;
  }
  const Json& fire = j.at("fireTime");
  // Both ends pass: 0 and 4102444800 are accepted, 4102444801 is refused. Even counted in
  // nanoseconds the top is about 4.1e18, below the 9.2e18 of a signed 64-bit count.
  if (!fire.is_number_integer() || fire.get<std::int64_t>() < 0 ||
      fire.get<std::int64_t>() > ReminderStore::kMaxFireSeconds) {
    why = "fire time out of bounds";
    return std::nullopt;
  }
  const Json repeat = j.value("repeatSeconds", Json(0));
  // A missing repeat reads as 0, which is accepted outside the range; otherwise 59 is refused, 60
  // to 31622400 (366 days) pass and 31622401 is refused.
  if (!repeat.is_number_integer() ||
      (repeat.get<std::int64_t>() != 0 &&
       (repeat.get<std::int64_t>() < ReminderStore::kMinRepeat.count() ||
        repeat.get<std::int64_t>() > ReminderStore::kMaxRepeat.count()))) {
    why = "repeat out of bounds";
    return std::nullopt;
  }
  p.request.fireTime = Clock::time_point(std::chrono::seconds(fire.get<std::int64_t>()));
  p.request.repeatInterval = std::chrono::seconds(repeat.get<std::int64_t>());
  if (j.contains("shownId")) p.shownId = j.at("shownId").get<std::uint32_t>();
  return p;
}

}  // namespace

ReminderStore::ReminderStore(std::filesystem::path file, ClockFn clock, CloseShown closeShown)
    : file_(std::move(file)), clock_(std::move(clock)), closeShown_(std::move(closeShown)) {}

std::filesystem::path ReminderStore::fileIn(const std::filesystem::path& dataDir) {
  return dataDir / "reminder.json";
}

bool ReminderStore::isOwnIcon(const std::string& name) {
  return name == "icon_0" || name == "icon_1";
}

std::optional<ReminderStore::Pending> ReminderStore::parse(const std::string& text,
                                                           std::string* why) {
  std::string reason;
  std::optional<Pending> p;
  // Malformed text, a missing key and a wrong type all throw while p is still empty, so they end
  // like a refused bound: nothing returned, with a reason.
  try {
    p = fromJson(Json::parse(text), reason);
  } catch (const std::exception& e) {
    reason = e.what();
  }
  if (!p && why) *why = reason;
  return p;
}

std::string ReminderStore::text() const {
  std::string content, why;
  // Looks past cancelPending_: until the file is removed its text is still returned, though
  // pending already reports none.
  if (file_.empty() ||
      engine::readRegularFile(file_, content, why, 1 << 20) != engine::OpenedFile::Outcome::kOpened)
    return {};
  return content;
}

std::optional<ReminderStore::Pending> ReminderStore::pending(std::string* text) const {
  // Memory is tested before the flag: a store in memory leaves cancelPending_ set, and the new
  // reminder must still be seen.
  if (file_.empty()) return memory_;
  if (cancelPending_) return std::nullopt;
  std::string local, why;
  std::string& content = text ? *text : local;
  // Without blocking: a FIFO in its place would hang the game's thread.
  switch (engine::readRegularFile(file_, content, why, 1 << 20)) {
    case engine::OpenedFile::Outcome::kOpened:
      break;
    case engine::OpenedFile::Outcome::kMissing:
      content.clear();
      return std::nullopt;
    default:
      content.clear();
      warn("reminder file " + file_.string() + " cannot be read (" + why + "); taken as none");
      return std::nullopt;
  }
  auto p = parse(content, &why);
  // A damaged file holds no reminder; the next send writes a whole one.
  // Said again only when the file changes.
  if (!p)
    warn("reminder file " + file_.string() + " is damaged (" + why + "); taken as none", content);
  return p;
}

// Only the last message is remembered, so A, A is reported once but A, B, A three times. The text
// in about is compared but not reported.
void ReminderStore::warn(const std::string& line, const std::string& about) const {
  std::string key = line;
  key += '\n';
  key += about;
  if (key == lastWarning_) return;
  lastWarning_ = std::move(key);
  if (report_) report_(line);
}

bool ReminderStore::store(const Pending& p, std::string* why) {
  if (file_.empty()) {
    memory_ = p;
    return true;
  }
  const auto error = engine::writeFileAtomically(file_, toJson(p).dump(2) + "\n");
  if (error && why) *why = *error;
  // Cleared only once the new file is in place; left set, the next finishCancel would delete the
  // reminder just written.
  if (!error) cancelPending_ = false;
  return !error;
}

void ReminderStore::cancelAll() {
  // Read before the flag goes up, since pending then returns none for a file. A second cancel in
  // the same frame finds nothing, so the shown notification is closed once.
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

// A cancel made after the last input still removes the file here.
ReminderStore::~ReminderStore() {
  finishCancel();
}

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
  Pending p;
  // An id other than the registered one is kept, with the channel's other fields at their
  // defaults.
  if (channel_ && channel_->id == channelId)
    p.channel = *channel_;
  else
    p.channel.id = channelId;
  // shownId stays empty, so a replacement starts as not yet shown.
  p.request = notification;
  std::string why;
  if (store(p, &why)) return;
  // The cancel before this send is dropped with it: the reminder on file stays.
  cancelPending_ = false;
  warn("the new reminder was not saved (" + why + "); the one before is kept");
}
