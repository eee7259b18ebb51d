#pragma once

#include <any>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace moravels {

// Creation by a name that is not registered, or with another signature than
// the one it was registered with; the message names the class.
class ClassNotRegisteredError : public std::runtime_error {
 public:
  explicit ClassNotRegisteredError(const std::string& what) : std::runtime_error(what) {}
};

// The classes that level files and the cutscene screen create by their full
// class name. Each kind registers a maker, e.g.
//   AssetsImporter::registerClass<std::shared_ptr<Entity>()>(
//       "kestrova.moravels.entities.moravels.Gurdok", [] { return std::make_shared<Gurdok>(); });
//   auto entity = AssetsImporter::getClass<std::shared_ptr<Entity>()>(name)();
class AssetsImporter {
 public:
  // Every full class name the game creates by name: entities and cutscenes.
  static const std::vector<std::string>& knownClassNames();

  template <class Signature>
  static void registerClass(const std::string& fullName, std::function<Signature> maker) {
    makers()[fullName] = std::move(maker);
  }

  // The maker registered under exactly that name (letter case counts).
  template <class Signature>
  static const std::function<Signature>& getClass(const std::string& fullName) {
    auto it = makers().find(fullName);
    if (it == makers().end()) throw ClassNotRegisteredError("class not registered: " + fullName);
    const auto* maker = std::any_cast<std::function<Signature>>(&it->second);
    if (!maker || !*maker) throw ClassNotRegisteredError("class " + fullName + " is registered with another signature");
    return *maker;
  }

  static bool isRegistered(const std::string& fullName);
  // Names of the table that still lack a maker, in table order.
  static std::vector<std::string> unregisteredClassNames();
  // Forgets every maker (tests).
  static void reset();

 private:
  static std::map<std::string, std::any>& makers();
};

}  // namespace moravels
