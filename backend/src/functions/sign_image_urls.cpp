// sign-image-urls: {urls: [stored photo address, ...]} → {signed: {address: signed address}}.
// Each address names an object in "plant-images" or "avatars"; the storage's row rules decide
// which the caller may reach (their own folder, and a guardian's photos while a sitter grant is
// active). Addresses that name nothing the caller may read are left out of `signed`, which the
// page reads as "unavailable".
#include <chrono>
#include <unordered_set>

#include "functions/catalogue.h"
#include "functions/reply.h"
#include "functions/storage_address.h"

namespace fernholt::functions {
namespace {

// The page asks for at most 200 addresses at once and re-signs 300 s before expiry.
constexpr std::size_t most_addresses = 200;
constexpr std::chrono::seconds lifetime{3600};

struct wanted {
  std::string address;
  storage::object_ref object;
};

result<std::vector<wanted>, api_error> read_addresses(const nlohmann::json& body) {
  if (!body.contains("urls") || !body.at("urls").is_array()) {
    return refusal(400, "urls must be a list");
  }
  const nlohmann::json& urls = body.at("urls");
  if (urls.size() > most_addresses) return refusal(400, "urls may hold at most 200 addresses");
  std::vector<wanted> found;
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < urls.size(); ++i) {
    const nlohmann::json& url = urls.at(i);
    if (!url.is_string()) return refusal(400, "urls must be a list of addresses");
    const std::string& address = url.get_ref<const std::string&>();
    if (!seen.insert(address).second) continue;
    if (auto object = object_of_address(address)) {
      found.push_back(wanted{address, std::move(*object)});
    }
  }
  return found;
}

function_result run(const invocation& call, const function_context& context) {
  auto addresses = read_addresses(call.body);
  if (!addresses) return addresses.failure();
  std::vector<storage::object_ref> objects;
  objects.reserve(addresses.value().size());
  for (const wanted& each : addresses.value()) objects.push_back(each.object);

  nlohmann::json signed_addresses = nlohmann::json::object();
  if (!objects.empty()) {
    auto made = context.storage.sign(call.caller, objects, lifetime);
    if (!made) return storage_failure("sign addresses", made.failure());
    for (std::size_t i = 0; i < made.value().size(); ++i) {
      const auto& answer = made.value()[i];
      if (answer.signed_url) {
        signed_addresses[addresses.value()[i].address] =
            call.origin + "/storage/v1" + *answer.signed_url;
      }
    }
  }
  return json_reply({{"signed", std::move(signed_addresses)}});
}

}  // namespace

function_entry sign_image_urls() { return {"sign-image-urls", access::user, run}; }

}  // namespace fernholt::functions
