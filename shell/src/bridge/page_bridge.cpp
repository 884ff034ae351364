/*
 * Connects the shell's own page to its services. Two user scripts are injected at document start
 * into top frames of the page origin, and a reply-capable message handler on the "fernholt"
 * channel receives page calls. Each message is parsed as JSON and routed by its kind to the ready
 * handshake, link opening or command dispatch. Events from the shell wait in a queue until the
 * page sends ready after each load start, then are delivered by evaluating script.
 */
#include "bridge/page_bridge.h"

#include <exception>
#include <memory>

#include "bridge/commands.h"
#include "bridge/open_external.h"
#include "bridge/page_scripts.h"

namespace fernholt::bridge {
namespace {

using json = nlohmann::json;

constexpr const char* channel_name = "fernholt";
// Events waiting for a document are few (a deep link or two at start); the bound only keeps a
// page that never becomes ready from growing the queue.
constexpr std::size_t waiting_limit = 64;

// One page call's reply. WebKit resolves the page's promise with `undefined` when a reply is
// dropped, so an answer is always sent: if the command's callback is lost without answering, the
// destructor rejects the call instead.
class reply_once {
 public:
  // Holds its own references to the reply and the JS context, so it can answer after the signal
  // handler has returned.
  reply_once(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))) {}
  reply_once(const reply_once&) = delete;
  reply_once& operator=(const reply_once&) = delete;
  ~reply_once() {
    if (!answered_) send(error{"the shell ended the call without an answer"});
    g_object_unref(context_);
    webkit_script_message_reply_unref(reply_);
  }

  // A second send is ignored. A success value reaches the page as a JS string holding JSON text,
  // not as a parsed value.
  void send(const answer& outcome) {
    if (answered_) return;
    answered_ = true;
    if (!outcome) {
      webkit_script_message_reply_return_error_message(reply_, outcome.error_message().c_str());
      return;
    }
    JSCValue* value = jsc_value_new_string(context_, outcome.value().c_str());
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  bool answered_ = false;
};

json message_json(JSCValue* message) {
  gchar* text = jsc_value_to_json(message, 0);
  if (text == nullptr) return json();
  // Parsed with exceptions off: bad JSON comes back discarded and becomes null, which matches no
  // kind.
  json parsed = json::parse(text, nullptr, false);
  g_free(text);
  return parsed.is_discarded() ? json() : parsed;
}

std::string string_field(const json& message, const char* key) {
  const auto it = message.find(key);
  // A missing or non-string field reads as empty, which matches no kind or command.
  return it != message.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void add_script(WebKitUserContentManager* content, std::string_view source,
                const std::string& page_origin) {
  const std::string pattern = page_origin + "/*";
  const gchar* const allowed[] = {pattern.c_str(), nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(std::string(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

}  // namespace

page_bridge::page_bridge(WebKitUserContentManager* content, std::string page_origin,
                         shell_services& shell)
    : content_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content))),
      page_origin_(std::move(page_origin)),
      shell_(shell) {
  add_script(content_, desktop_shell_script, page_origin_);
  add_script(content_, link_interception_script, page_origin_);
  // Registered with reply, so the page's postMessage returns a promise; the signal detail below
  // must match channel_name.
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, channel_name,
                                                                         nullptr);
  g_signal_connect(content_, "script-message-with-reply-received::fernholt", G_CALLBACK(on_message),
                   this);
}

page_bridge::~page_bridge() {
  // Handlers are removed first so no signal reaches this object while it is being destroyed.
  g_signal_handlers_disconnect_by_data(content_, this);
  if (view_ != nullptr) g_signal_handlers_disconnect_by_data(view_, this);
  webkit_user_content_manager_unregister_script_message_handler(content_, channel_name);
  g_object_unref(content_);
}

void page_bridge::attach(WebKitWebView* view) {
  view_ = view;
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
}

void page_bridge::emit(std::string_view event, const json& payload) {
  std::string text = payload.dump(-1, ' ', false, json::error_handler_t::replace);
  if (document_ready_ && view_ != nullptr) return deliver(std::string(event), text);
  // Past 64 waiting events, new ones are dropped without notice.
  if (waiting_.size() < waiting_limit) waiting_.emplace_back(event, std::move(text));
}

void page_bridge::deliver(const std::string& event, const std::string& payload) {
  // The event name is JSON-encoded so quotes in it stay inside the string, and the payload is
  // already JSON text. The guard makes the call a no-op on a document without the shell script.
  const std::string script = "window.__DESKTOP_SHELL__&&window.__DESKTOP_SHELL__.__deliver(" +
                             json(event).dump() + "," + payload + ")";
  webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
}

gboolean page_bridge::on_message(WebKitUserContentManager*, JSCValue* message,
                                 WebKitScriptMessageReply* reply, gpointer self) {
  static_cast<page_bridge*>(self)->handle(message, reply);
  // TRUE tells WebKit the reply will be answered, possibly later.
  return TRUE;
}

void page_bridge::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  // A new document is on its way; events wait for its scripts instead of going to the old one.
  if (event == WEBKIT_LOAD_STARTED) static_cast<page_bridge*>(self)->document_ready_ = false;
}

bool page_bridge::showing_own_page() const {
  const gchar* uri = view_ != nullptr ? webkit_web_view_get_uri(view_) : nullptr;
  return uri != nullptr && g_str_has_prefix(uri, (page_origin_ + "/").c_str());
}

void page_bridge::handle(JSCValue* message, WebKitScriptMessageReply* reply) {
  // Shared so an asynchronous command's callback can keep the reply alive; when the last owner
  // goes without answering, the destructor rejects the call.
  auto answer_to = std::make_shared<reply_once>(reply, jsc_value_get_context(message));
  // The channel is visible to whatever document the view shows; only the shell's own page may
  // use it.
  if (!showing_own_page())
    return answer_to->send(error{"the desktop bridge serves only its own page"});
  try {
    const json request = message_json(message);
    const std::string kind = request.is_object() ? string_field(request, "kind") : "";
    if (kind == "ready") {
      document_ready_ = true;
      // Queued events are delivered in arrival order before the handshake is answered.
      for (const auto& [event, payload] : waiting_) deliver(event, payload);
      waiting_.clear();
      return answer_to->send(std::string("null"));
    }
    if (kind == "open") {
      const std::string url = string_field(request, "url");
      // Only web, mail and telephone links are handed to the desktop.
      if (!is_interceptable_url(url)) return answer_to->send(error{"refused to open this link"});
      const auto opened = shell_.open_url(url);
      return answer_to->send(opened ? answer(std::string("null")) : error{opened.error_message()});
    }
    if (kind == "invoke") {
      const auto args = request.find("args");
      // Missing args become an empty object, so each command reports its own missing keys.
      return dispatch(shell_, string_field(request, "command"),
                      args == request.end() ? json::object() : *args,
                      [answer_to](answer outcome) { answer_to->send(outcome); });
    }
    answer_to->send(error{"unknown bridge message"});
  } catch (const std::exception& failure) {
    answer_to->send(error{failure.what()});
  } catch (...) {
    answer_to->send(error{"the command failed"});
  }
}

}  // namespace fernholt::bridge
