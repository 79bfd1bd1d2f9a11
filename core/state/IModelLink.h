#pragma once
// A model's reference to another model by dotted path, resolved when the game state prepares the holder,
// and what a holder offers: its list of links.
#include <memory>
#include <string>
#include <vector>

class DataNode;

class IModelLink {
public:
    virtual ~IModelLink() = default;
    virtual std::string GetLinkPath() const = 0;
    // The model found at the link's path, or null.
    virtual void SetLinkedModel(const std::shared_ptr<DataNode>& model) = 0;
};

using ModelLinks = std::vector<std::shared_ptr<IModelLink>>;

// A data class that offers links lists IModelLinksProvider as a base in its Describe
// (s.Base<IModelLinksProvider>()), so that the game state finds it among a model's attached data.
class IModelLinksProvider {
public:
    virtual ~IModelLinksProvider() = default;
    // Empty when there are none; null entries are logged and skipped by the late linking.
    virtual ModelLinks GetLinks() = 0;
    // A hook after the links are set; the game state's late linking does not call it.
    virtual void OnLinked() = 0;
    // How log lines name the provider.
    virtual std::string ProviderText() const;
};
