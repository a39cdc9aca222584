// The reminder file is the player's to edit and the delivery's to trust: any text is either no
// reminder or one within the store's bounds, which survives a write and a read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/services/ReminderStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto p = ReminderStore::parse(text, &why);
  if (!p) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const auto& r = p->request;
  using std::chrono::seconds;
  const auto fire = std::chrono::duration_cast<seconds>(r.fireTime.time_since_epoch()).count();
  if (fire < 0 || fire > ReminderStore::kMaxFireSeconds) std::abort();
  if (r.repeatInterval.count() != 0 && (r.repeatInterval < ReminderStore::kMinRepeat ||
                                        r.repeatInterval > ReminderStore::kMaxRepeat))
    std::abort();
  for (const auto* icon : {&r.smallIcon, &r.largeIcon})
    if (!icon->empty() && !ReminderStore::isOwnIcon(*icon)) std::abort();
  // In memory, written and read back: the same reminder.
  ReminderStore store({});
  if (!store.store(*p)) std::abort();
  const auto back = store.pending();
  if (!back || back->request.fireTime != r.fireTime || back->request.title != r.title) std::abort();
  return 0;
}
