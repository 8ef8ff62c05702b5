"""The parcel Virer gives Orrin, tied with string."""

import camp_props

camp_props.present()
