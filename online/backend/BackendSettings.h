#pragma once
// Where the backend is: the address and title id from "backendURL" and "backendTitleId" in
// <data folder>/settings.json, or QM_BACKEND_URL and QM_BACKEND_TITLE_ID, which win. An address must be
// https, or http on a loopback address; a refused one is logged and ignored. Empty address: the host serves
// its own local game server.
#include <string>

struct BackendSettings {
    static inline const std::string DefaultTitleId = "QM1";
    std::string url;
    std::string titleId = DefaultTitleId;
    // The invite-code service: "invitesURL" or QM_INVITES_URL, checked as the backend's address; "" puts it
    // beside the backend ("<backend>/i/").
    std::string invitesUrl;
    static BackendSettings Load();
};
