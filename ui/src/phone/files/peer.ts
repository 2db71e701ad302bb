// The answering end of a WebRTC connection. It names no ICE server, so it reaches only its own network.

const GATHER_MS = 2500;

export const newPeer = () => new RTCPeerConnection({ iceServers: [] });

function gatherIce(peer: RTCPeerConnection): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, GATHER_MS);
    const look = () => {
      if (peer.iceGatheringState !== "complete") return;
      clearTimeout(timer);
      resolve();
    };
    peer.addEventListener("icegatheringstatechange", look);
    look();
  });
}

/** The answer, with this computer's addresses in it, as there is no way to send more of them later. */
export async function answerOffer(peer: RTCPeerConnection, sdp: string): Promise<string> {
  await peer.setRemoteDescription({ type: "offer", sdp });
  await peer.setLocalDescription(await peer.createAnswer());
  await gatherIce(peer);
  return peer.localDescription?.sdp ?? "";
}

/** Calls back with each channel that the other end makes, once it is open. */
export function onChannel(peer: RTCPeerConnection, opened: (channel: RTCDataChannel) => void): void {
  peer.addEventListener("datachannel", ({ channel }) => {
    if (channel.readyState === "open") opened(channel);
    else channel.addEventListener("open", () => opened(channel), { once: true });
  });
}
